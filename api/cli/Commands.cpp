/*
 * Runs the server and the two account commands of kampus-api and turns their outcome into an exit
 * code: 0 done, 1 refused or failed. runServe builds the server, fills in demo data if asked,
 * starts it and then holds the main thread until SIGINT or SIGTERM arrives. The account commands
 * need no server: withAccounts opens the store, builds the services the account service depends on
 * and passes it to the command's lambda.
 */
#include "api/cli/Commands.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "api/accounts/AccountService.h"
#include "api/accounts/DemoAccounts.h"
#include "api/banners/DemoBanners.h"
#include "api/cli/CommandFailure.h"
#include "api/informasi/DemoAnnouncements.h"
#include "api/informasi/InformasiService.h"
#include "api/learning/DemoClass.h"
#include "api/minigame/DemoScores.h"
#include "api/quiz/DemoQuiz.h"
#include "api/store/Store.h"

namespace kampus::api {
namespace {

// Runs `body` with the account service over the given store, reporting failures to stderr.
template <class Body>
int withAccounts(const StoreLocation& where, HashCost cost, Body body) {
    // The lambda's objects are destroyed in reverse order, so the account service goes before the
    // store, hasher, clock and limiter it was given.
    return reportingFailures([&] {
        auto store = openStore(where.dataDir, where.databaseUrl, 1);
        SystemClock clock;
        // The cost applies to hashes made by this command; stored hashes of another cost still
        // verify.
        PasswordHasher hasher(cost);
        LoginRateLimiter limiter(clock);
        AccountService accounts(*store, hasher, clock, limiter);
        return body(accounts);
    });
}

}  // namespace

int runServe(const ApiOptions& options, bool demo) {
    // Taken by sigwait below rather than a handler; blocked before any thread starts so that every
    // server thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the server
    try {
        ApiServer server(options);
        if (demo) {
            // An empty variable counts as not set: seedDemoAccounts then gets nullopt instead of
            // an empty password.
            const char* password = std::getenv("KAMPUS_DEMO_PASSWORD");
            // Not in a try block of its own: if the demo accounts throw, the outer catch ends the
            // run with exit code 1.
            seedDemoAccounts(server.accounts(),
                             password && *password ? std::optional<std::string>(password) : std::nullopt, std::cout);
            // The accounts are there by now, so a demo class that cannot be made is no reason not to serve.
            try {
                // The quiz shares this block because it comes after the class: if the class
                // throws, the quiz is skipped.
                seedDemoClass(server.learning(), server.accounts(), bucketFolder(options.dataDir), std::cout);
                seedDemoQuiz(server.learning(), server.quizzes(), std::cout);
            } catch (const std::exception& e) {
                std::cerr << "kampus-api: the demo class is not complete: " << e.what() << "\n";
            }
            // Each remaining demo part has its own block, so one that throws does not keep the
            // next from being made.
            try {
                seedDemoAnnouncements(server.informasi(), std::cout);
            } catch (const std::exception& e) {
                std::cerr << "kampus-api: the demo announcements are not complete: " << e.what() << "\n";
            }
            try {
                seedDemoBanners(server.banners(), std::cout);
            } catch (const std::exception& e) {
                std::cerr << "kampus-api: the demo banners are not complete: " << e.what() << "\n";
            }
            try {
                seedDemoScores(server.minigameScores(), server.accounts(), std::cout);
            } catch (const std::exception& e) {
                std::cerr << "kampus-api: the demo mini-game board is not complete: " << e.what() << "\n";
            }
        }
        // Started only after the seeding, so the demo data is in place before the server takes
        // requests.
        server.start();
        // endl flushes, so a script that reads this through a pipe sees at once that the server is
        // up.
        std::cout << "kampus-api listening on " << server.rootUrl() << std::endl;
        int signal = 0;
        // Sleeps until one of the two signals is pending. As they are blocked from the top of
        // runServe, one sent during the seeding is not lost: it waits and is taken here, right
        // after the start.
        sigwait(&stopSignals, &signal);
        std::cout << "kampus-api stopping" << std::endl;
        // Runs as ordinary code on the main thread, not in a signal handler, so it may lock, wait
        // and allocate.
        server.stop();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kampus-api: " << e.what() << "\n";
        return 1;
    }
}

int runUserAdd(const StoreLocation& where, const NewAccount& account, HashCost cost) {
    return withAccounts(where, cost, [&](AccountService& accounts) {
        // createAccount returns the reason for a refusal, or nothing when the account was made;
        // exceptions go to reportingFailures instead.
        if (auto problem = accounts.createAccount(account, NipNis::Optional)) {
            std::cerr << "kampus-api: account not created: " << *problem << "\n";
            return 1;
        }
        std::cout << "account created: " << account.email << " (" << account.role << ")\n";
        return 0;
    });
}

int runUserPasswd(const StoreLocation& where, const std::string& email, const std::string& password, HashCost cost) {
    return withAccounts(where, cost, [&](AccountService& accounts) {
        // The same pattern as in runUserAdd: a returned text is a refusal and gives exit code 1.
        if (auto problem = accounts.resetPassword(email, password)) {
            std::cerr << "kampus-api: password not changed: " << *problem << "\n";
            return 1;
        }
        std::cout << "password changed for " << email << "; its sessions have ended\n";
        return 0;
    });
}

}  // namespace kampus::api
