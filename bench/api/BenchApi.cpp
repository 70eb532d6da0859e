// kampus-api under load, each figure beside a baseline measured in the same run:
//  - getuserinfo.php requests per second (token lookup: SHA-256 and one indexed query) against the
//    same posts to an empty cpp-httplib handler, with N keep-alive clients; likewise a student's
//    getmaterikelas.php (subjects of a class) and getlistmodulandinfo.php (modules with progress)
//    in a class of 30 students, 4 subjects of 8 modules, half of them opened;
//  - register.php and token.php per second at 16 connections against Argon2id alone (the same
//    hash, on as many threads, with no HTTP or database around it);
//  - saveavatar.php latency at 16 connections (p99 against the median);
//  - getuserinfo.php latency while 60 logins a second with random e-mails arrive from many
//    addresses, against its latency with nothing else running.
//   bench_api [--clients N] [--seconds S]
#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "api/ApiServer.h"
#include "api/accounts/AccountService.h"
#include "api/auth/PasswordHasher.h"
#include "api/learning/LearningService.h"
#include "bench/api/Load.h"
#include "platform/log/Log.h"

namespace {

using kampus::bench::LoadResult;
using kampus::bench::postExpecting;
using SteadyClock = std::chrono::steady_clock;

// Shared by every load in benchAccounts and by the Argon2id baseline's thread count, and also the
// number of accounts made beforehand, so that connection i has account i.
constexpr int kConnections = 16;
constexpr double kLoginAttemptsPerSecond = 60;

std::string tempDir() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array rather than a
    // pointer to a literal; the return copies it into a string before the array goes away.
    char pattern[] = "/tmp/kampus-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// Port 0 leaves the choice of a free port to the system, so callers ask the server for its port
// after start().
kampus::api::ApiOptions optionsFor(const std::string& dir, kampus::api::HashCost cost, std::size_t threads) {
    kampus::api::ApiOptions options;
    options.dataDir = dir;
    options.port = 0;
    options.threads = threads;
    options.hashCost = cost;
    return options;
}

// Logged-in accounts, one per client, made through the service (not timed).
std::vector<std::string> loggedIn(kampus::api::AccountService& accounts, int count) {
    // Token i belongs to user i, and both halves matter later: benchAccounts logs in as user<i>
    // from connection i and saves avatars with tokens[i]. The account has to exist before its
    // login, hence the order inside the loop.
    std::vector<std::string> tokens;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        accounts.createAccount({"user" + n + "@bench.test", "bench-password", "user" + n, "1", "User " + n, "Murid"},
                               kampus::api::NipNis::Required);
        tokens.push_back(accounts.login("user" + n + "@bench.test", "bench-password", "127.0.0.1").token);
    }
    return tokens;
}

struct LearningFixture {
    std::string studentToken, classId, subjectId;
};

// A class of `students` with the first one logged in; every subject has `modules` modules, and each
// student has opened every other one.
LearningFixture learningFixture(kampus::api::ApiServer& server, int students, int subjects, int modules) {
    auto& accounts = server.accounts();
    auto& learning = server.learning();
    accounts.createAccount({"dosen@bench.test", "bench-password", "dosen", "1", "Dosen Bench", "Dosen"},
                           kampus::api::NipNis::Required);
    // The modules and classes refer to accounts by id, which is looked up by e-mail after the
    // account is created.
    const auto lecturer = accounts.findByEmail("dosen@bench.test")->id;
    std::string problem;
    const auto kelas = *learning.classes().createClass("Kelas Bench", lecturer, problem);
    std::vector<std::int64_t> studentIds;
    for (int i = 0; i < students; ++i) {
        const std::string n = std::to_string(i);
        accounts.createAccount({"murid" + n + "@bench.test", "bench-password", "murid" + n, "1", "Murid " + n, "Murid"},
                               kampus::api::NipNis::Required);
        studentIds.push_back(accounts.findByEmail("murid" + n + "@bench.test")->id);
        learning.classes().addMember(kelas, studentIds.back());
    }
    // Only the first subject's id leaves this function: the module list is requested for that one
    // subject, while the others fill the class's subject list.
    std::int64_t firstSubject = 0;
    for (int s = 0; s < subjects; ++s) {
        const auto subject = *learning.subjects().addSubject(
            {kelas, lecturer, "Mapel " + std::to_string(s), "Deskripsi", 0, "Senin 08.00", true}, problem);
        if (s == 0) firstSubject = subject;
        for (int m = 0; m < modules; ++m) {
            const auto module = *learning.subjects().addModule(
                {subject, "Modul " + std::to_string(m), "Deskripsi", "materi/m.pdf", ""}, problem);
            // With 8 modules, numbers 0, 2, 4 and 6 are opened, so each subject gets 4 attempts
            // from each student: 4 x 30 = 120 rows of progress for a class of 30, and 480 over 4
            // subjects.
            if (m % 2 == 0) {
                for (auto id : studentIds) learning.progress().recordAttempt(id, subject, module);
            }
        }
    }
    // The ids are returned as text because the requests paste them straight into form bodies.
    return {accounts.login("murid0@bench.test", "bench-password", "127.0.0.1").token, std::to_string(kelas),
            std::to_string(firstSubject)};
}

// Argon2id hashes per second on `threads` threads with the service's own parameters.
double argon2idPerSecond(const kampus::api::PasswordHasher& like, int threads, double seconds) {
    // Each thread counts in its own variable and adds to this total once at its end, so the
    // counter costs nothing while hashes are being made.
    std::atomic<long> done{0};
    std::vector<std::thread> workers;
    const auto end = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(seconds));
    // The rate is divided by the time really elapsed, not by the time asked for: a hash begun just
    // before the deadline still finishes and counts. 96 hashes ending after 3.2 s give 30 a
    // second, not 32.
    const auto start = SteadyClock::now();
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            char out[crypto_pwhash_STRBYTES];
            long mine = 0;
            while (SteadyClock::now() < end) {
                // 14 is the length of the password without its terminator and must change with it.
                // A non-zero result, such as when the memory cannot be had, is not counted as a
                // hash.
                if (crypto_pwhash_str_alg(out, "bench-password", 14, like.opsLimit(), like.memLimit(),
                                          crypto_pwhash_ALG_ARGON2ID13) == 0) {
                    ++mine;
                }
            }
            done += mine;
        });
    }
    // The workers hold references to this function's locals, so they have to end before it
    // returns, and the total is complete only after the last join.
    for (auto& w : workers) w.join();
    return double(done.load()) / std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// A baseline of zero gives 0.00 in the report instead of infinity or NaN.
double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void reportFailures(const char* what, const LoadResult& r) {
    if (r.failed) std::printf("failed requests: %s=%ld\n", what, r.failed);
}

void benchTokenLookup(int clients, double seconds) {
    const std::string dir = tempDir();
    // The baseline holds a thread per keep-alive client; the API gets as many workers.
    const std::size_t threads = std::size_t(clients) + 4;
    std::string token;
    LoadResult api, subjects, modules, empty;
    {
        // Only the account creation hashes, at the lowest cost.
        kampus::api::ApiServer server(optionsFor(dir, kampus::api::HashCost::Minimal, threads));
        // Accounts, class and modules are made by direct calls before start(), so none of this
        // preparation passes through HTTP or falls into a timed stretch.
        token = loggedIn(server.accounts(), 1).front();
        const auto fixture = learningFixture(server, 30, 4, 8);
        server.start();
        // The expected text is spelled with one s here and with two for the class endpoints. The
        // quotes are part of the match, so "succes" is not found in an answer holding "success",
        // and making the spellings alike would turn answers into failures.
        api = kampus::bench::runLoad(server.port(), clients, seconds, [&](httplib::Client& c, int, long) {
            return postExpecting(c, "/play/api/getuserinfo.php", "token=" + token, "\"succes\"");
        });
        // As the class screen sends them: the token in the Authorization header.
        subjects = kampus::bench::runLoad(server.port(), clients, seconds, [&](httplib::Client& c, int, long) {
            // runLoad makes the clients itself and offers no step for preparing them, so the
            // header is set again before each post. Each client belongs to one thread, so this
            // needs no lock.
            c.set_bearer_token_auth(fixture.studentToken);
            return postExpecting(c, "/play/api/getmaterikelas.php", "id_kelas=" + fixture.classId, "\"success\"");
        });
        modules = kampus::bench::runLoad(server.port(), clients, seconds, [&](httplib::Client& c, int, long) {
            c.set_bearer_token_auth(fixture.studentToken);
            return postExpecting(c, "/play/api/getlistmodulandinfo.php", "materikelas_id=" + fixture.subjectId,
                                 "\"success\"");
        });
    }
    {
        httplib::Server server;
        // The library calls this when it begins to listen and takes ownership of the pool it
        // returns, so it is set before the serving thread starts.
        server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server.set_tcp_nodelay(true);
        // The server closes a connection after this many requests and the client then opens
        // another; a high limit keeps the cost of reconnecting out of the baseline.
        server.set_keep_alive_max_count(1000);
        // A handler that leaves the response alone is answered with status 200, which is what
        // postExpecting needs; the empty expected text then accepts the empty body.
        server.Post("/empty", [](const httplib::Request&, httplib::Response&) {});
        const int port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop(), so it gets a thread of its own, and the load
        // waits until the server reports that it is running.
        std::thread serving([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        // The body is the same as getuserinfo's, so both servers receive and parse equally large
        // forms.
        empty = kampus::bench::runLoad(port, clients, seconds, [&](httplib::Client& c, int, long) {
            return postExpecting(c, "/empty", "token=" + token, "");
        });
        // stop() makes the blocked listen return; joining first would wait forever.
        server.stop();
        serving.join();
    }
    std::filesystem::remove_all(dir);
    std::printf("clients=%d seconds=%.1f\n", clients, seconds);
    // The ratio is the share of the bare HTTP rate that remains once the endpoint does its work:
    // 12000 against 30000 a second prints 0.40.
    std::printf("getuserinfo_rps=%.0f empty_rps=%.0f ratio=%.2f\n", api.perSecond(), empty.perSecond(),
                ratio(api.perSecond(), empty.perSecond()));
    std::printf("getmaterikelas_rps=%.0f ratio=%.2f getlistmodulandinfo_rps=%.0f ratio=%.2f\n", subjects.perSecond(),
                ratio(subjects.perSecond(), empty.perSecond()), modules.perSecond(),
                ratio(modules.perSecond(), empty.perSecond()));
    if (api.failed || subjects.failed || modules.failed || empty.failed) {
        std::printf("failed requests: getuserinfo=%ld getmaterikelas=%ld getlistmodulandinfo=%ld empty=%ld\n",
                    api.failed, subjects.failed, modules.failed, empty.failed);
    }
}

// Everything below runs on one server with the deployment's hash cost and thread count.
void benchAccounts(double seconds) {
    const std::string dir = tempDir();
    {
        kampus::api::ApiServer server(optionsFor(dir, kampus::api::HashCost::Interactive, 0));
        // These accounts serve two loads below: the logins use their passwords and the avatar
        // posts use their tokens.
        const auto tokens = loggedIn(server.accounts(), kConnections);
        server.start();
        const int port = server.port();

        const auto registers = kampus::bench::runLoad(port, kConnections, seconds, [](httplib::Client& c, int i, long n) {
            // Each registration needs an e-mail and a username not used before. The x keeps the
            // two numbers apart: client 1 with request 12 gives 1x12 and client 11 with request 2
            // gives 11x2, where plain digits would both read 112.
            const std::string id = std::to_string(i) + "x" + std::to_string(n);
            return postExpecting(c, "/play/api/register.php",
                                 "email=new" + id + "%40bench.test&password=bench-password&username=new" + id +
                                     "&nip_nis=1&nama_lengkap=New%20" + id,
                                 "\"success\"");
        });
        // Each connection logs in to its own account again and again, so the passwords are right
        // and the full hash check is part of each request.
        const auto logins = kampus::bench::runLoad(port, kConnections, seconds, [](httplib::Client& c, int i, long) {
            return postExpecting(c, "/play/api/token.php",
                                 "email=user" + std::to_string(i) + "%40bench.test&password=bench-password",
                                 "\"succes\"");
        });
        // Only the operation and memory limits are read from this object; the baseline calls
        // libsodium itself on its own threads. The cost has to match the server's above or the
        // ratios mean nothing.
        kampus::api::PasswordHasher like(kampus::api::HashCost::Interactive, 1);
        const double argon = argon2idPerSecond(like, kConnections, seconds);
        std::printf("connections=%d register_rps=%.1f login_rps=%.1f argon2id_alone_rps=%.1f register_ratio=%.2f "
                    "login_ratio=%.2f\n",
                    kConnections, registers.perSecond(), logins.perSecond(), argon,
                    ratio(registers.perSecond(), argon), ratio(logins.perSecond(), argon));
        reportFailures("register", registers);
        reportFailures("login", logins);

        // The value decodes to a small JSON object: request 17 sends {"hair":7}. The changing
        // digit makes successive saves of one account differ.
        const auto avatars = kampus::bench::runLoad(port, kConnections, seconds, [&](httplib::Client& c, int i, long n) {
            return postExpecting(c, "/play/api/saveavatar.php",
                                 "token=" + tokens[std::size_t(i)] + "&avatar_data=%7B%22hair%22%3A" +
                                     std::to_string(n % 10) + "%7D",
                                 "\"success\"");
        });
        std::printf("saveavatar_rps=%.0f saveavatar_ms_p50=%.2f saveavatar_ms_p99=%.2f p99_over_p50=%.2f\n",
                    avatars.perSecond(), avatars.percentileMs(50), avatars.percentileMs(99),
                    ratio(avatars.percentileMs(99), avatars.percentileMs(50)));
        reportFailures("saveavatar", avatars);

        auto userInfo = [&](httplib::Client& c, int, long) {
            return postExpecting(c, "/play/api/getuserinfo.php", "token=" + tokens.front(), "\"succes\"");
        };
        // A single client measures the answer time without queueing behind its own load; the same
        // request and duration are used again below, so the two results compare directly.
        const auto quiet = kampus::bench::runLoad(port, 1, seconds, userInfo);
        LoadResult attack, busy;
        // runPaced returns only when its requests are over, so it runs on a thread beside the
        // measured client. Its result is written there and may be read only after the join.
        std::thread attacker([&] {
            // With 3 seconds, 60 a second over 8 threads makes long(3 * 60 / 8) = 22 requests a
            // thread, 176 in all, each thread sending every 133 ms.
            attack = kampus::bench::runPaced(port, 8, kLoginAttemptsPerSecond, seconds, [](httplib::Client& c, int i, long n) {
                // No such account exists, so the expected answer is a refusal, and a refused login
                // counts as done. The two numbers give each attempt an address not tried before.
                const std::string who = "guess" + std::to_string(i) + "x" + std::to_string(n) + "%40random.test";
                return postExpecting(c, "/play/api/token.php", "email=" + who + "&password=guessed-password",
                                     "\"failed\"");
            });
        });
        busy = kampus::bench::runLoad(port, 1, seconds, userInfo);
        attacker.join();
        // The achieved login rate is printed too, because the latency ratio describes the intended
        // pressure only if that rate came close to the target.
        std::printf("getuserinfo_ms_p50=%.2f getuserinfo_ms_p99=%.2f with_logins_ms_p50=%.2f with_logins_ms_p99=%.2f "
                    "p99_ratio=%.2f login_attempts_per_s=%.1f login_ms_p50=%.1f\n",
                    quiet.percentileMs(50), quiet.percentileMs(99), busy.percentileMs(50), busy.percentileMs(99),
                    ratio(busy.percentileMs(99), quiet.percentileMs(99)), attack.perSecond(),
                    attack.percentileMs(50));
        reportFailures("random-email logins", attack);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 4;
    double seconds = 3.0;
    // Arguments are read as flag and value pairs; a last flag without a value is ignored, and so
    // is an unknown pair. Text that is not a number reads as 0 and is raised to the minimum.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--seconds") seconds = std::max(0.2, std::atof(argv[i + 1]));
    }
    kampus::Log::setQuiet(true);
    benchTokenLookup(clients, seconds);
    benchAccounts(seconds);
    return 0;
}
