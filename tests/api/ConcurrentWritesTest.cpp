// Many writers at once: every one of a burst of first-time registrations gets its account, on both
// engines, instead of some of them timing out on the database's write lock.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>
#include <vector>

#include "api/ApiServer.h"
#include "api/store/Store.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// Starts a real server and sends it 200 registrations from as many threads, each with its own HTTP
// client. The threads build their requests first and wait on a shared flag, so the posts leave
// nearly together. Each thread stores its answer in its own slot, and the slots are read after all
// threads are joined. The test then compares both the answers and the row count in the store with
// the number sent. The parameter picks the database engine.
class ConcurrentWritesTest : public ::testing::TestWithParam<Backend> {};

TEST_P(ConcurrentWritesTest, TwoHundredRegistrationsAtOnceAllSucceed) {
    TestDatabase db(GetParam());
    KAMPUS_SKIP_WITHOUT(db);
    // Declared before the server, which holds its address through the options, so that it is
    // destroyed after it.
    api::ManualClock clock;
    api::ApiOptions options;
    options.dataDir = db.dataDir();
    options.databaseUrl = db.databaseUrl();
    options.port = 0;
    options.hashCost = api::HashCost::Minimal;
    // Far fewer than the 200 clients, so requests have to wait for one another.
    options.threads = 16;
    options.clock = &clock;
    api::ApiServer server(options);
    server.start();

    constexpr int kUsers = 200;
    std::atomic<bool> go{false};
    // Sized up front and never resized: each thread writes only element i, so no lock is needed.
    std::vector<Answer> answers(kUsers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kUsers; ++i) {
        // The loop counter is captured by value because it changes while the threads run. The rest
        // is captured by reference and outlives them, thanks to the join below.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port());
            // Each student at a machine of their own.
            const std::string source = "127.0.1." + std::to_string(1 + i);
            client.set_socket_options([source](int sock) {
                sockaddr_in from{};
                from.sin_family = AF_INET;
                ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
                (void)::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from);
            });
            client.set_connection_timeout(30);
            client.set_read_timeout(60);
            const std::string n = std::to_string(i);
            const std::string body = encodeForm({{"email", "murid" + n + "@kampus.ac.id"},
                                                 {"password", "password-" + n},
                                                 {"username", "murid" + n},
                                                 {"nip_nis", "2024" + n},
                                                 {"nama_lengkap", "Murid " + n}});
            while (!go.load()) std::this_thread::yield();
            auto r = client.Post("/play/api/register.php", body, "application/x-www-form-urlencoded");
            // A request that got no HTTP answer is recorded as status 0 with the error text as its
            // body, so the failure report below can show it.
            answers[std::size_t(i)] = r ? answerOf(r->status, r->body) : answerOf(0, httplib::to_string(r.error()));
        });
    }
    go = true;
    for (auto& t : threads) t.join();

    int succeeded = 0;
    for (int i = 0; i < kUsers; ++i) {
        const auto& a = answers[std::size_t(i)];
        if (a.result() == "success") {
            ++succeeded;
        } else {
            ADD_FAILURE() << "registration " << i << ": " << a.status << " " << a.body;
        }
    }
    EXPECT_EQ(succeeded, kUsers);
    // Counts the stored rows too, so an answer of "success" without an account behind it would be
    // noticed.
    EXPECT_EQ(server.store().runOne("SELECT COUNT(*) FROM users")->integer(0), kUsers);
}

INSTANTIATE_TEST_SUITE_P(Backends, ConcurrentWritesTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName{});

}  // namespace
}  // namespace kampus::test
