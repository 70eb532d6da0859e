// The server directory: the servers file first, then servers that announce themselves with the
// secret and keep doing so; a server silent for 15 s drops out.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "api/directory/ServerDirectory.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

const std::string kList = "play/apimerapin/getserveraddr.php";
const std::string kAnnounce = "play/apimerapin/registerserver.php";

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// path is returned. A file of the same name is overwritten.
std::string writeFile(const TempDir& dir, const std::string& name, const std::string& text) {
    const auto path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

class DirectoryTest : public ::testing::Test {
protected:
    // Static, because it runs while api_ is still being initialised. One port in the file is a
    // JSON number and the others are strings, to cover both forms.
    static api::ApiOptions options(const TempDir& dir) {
        api::ApiOptions o;
        o.serversFile = writeFile(dir, "servers.json",
                                  R"({"Loby": [{"ip": "10.0.0.1", "port": "7770"}, {"ip": "lobby2.kampus.test", "port": 7771}],
                                      "Buanamain": [{"ip": "10.0.0.2", "port": "7780"}]})");
        o.serverSecret = "s3cret-shared";
        return o;
    }

    // Gives the scene's servers as "ip:port" in the order of the answer, or an empty list when the
    // answer has no address_list. Reading the port as a string throws on a number, so the answer
    // must send ports as text.
    std::vector<std::string> servers(const std::string& scene) {
        const auto answer = api_.post(kList, {{"scene", scene}});
        std::vector<std::string> out;
        if (answer.json.contains("address_list")) {
            for (const auto& a : answer.json["address_list"]) {
                out.push_back(a["ip"].get<std::string>() + ":" + a["port"].get<std::string>());
            }
        }
        return out;
    }
    Answer announce(const std::string& scene, const std::string& ip, const std::string& port,
                    const std::string& secret = "s3cret-shared") {
        return api_.post(kAnnounce, {{"scene", scene}, {"ip", ip}, {"port", port}, {"secret", secret}});
    }

    // Must stay declared before api_, whose options write the servers file into this folder.
    TempDir files_;
    ApiHarness api_{Backend::Sqlite, options(files_)};
};

TEST_F(DirectoryTest, ListsTheServersOfTheFileInOrder) {
    const auto answer = api_.post(kList, {{"scene", "Loby"}});
    // The keys are compared in order, so a reordered answer fails as well as one with a key
    // missing or added.
    EXPECT_EQ(answer.keys(), (std::vector<std::string>{"result", "message", "address_list"}));
    EXPECT_NE(answer.result(), "failed");
    EXPECT_EQ(answer.json["address_list"][0].size(), 2u) << "ip and port only";
    // The port written as the number 7771 comes back as text like the rest.
    EXPECT_EQ(servers("Loby"), (std::vector<std::string>{"10.0.0.1:7770", "lobby2.kampus.test:7771"}));
    EXPECT_EQ(servers("Buanamain"), (std::vector<std::string>{"10.0.0.2:7780"}));
}

TEST_F(DirectoryTest, UnknownSceneFails) {
    // "loby" differs from a listed scene only in case, so names have to match exactly.
    for (const std::string scene : {"Studio", "", "loby"}) {
        const auto answer = api_.post(kList, {{"scene", scene}});
        EXPECT_EQ(answer.result(), "failed") << scene;
    }
}

TEST_F(DirectoryTest, AnnouncedServersFollowTheFileOnes) {
    EXPECT_EQ(announce("Loby", "10.0.0.9", "7790").result(), "success");
    EXPECT_EQ(announce("Studio", "10.0.0.8", "7800").result(), "success");
    EXPECT_EQ(announce("Loby", "10.0.0.1", "7770").result(), "success") << "a file server announcing is not doubled";
    EXPECT_EQ(servers("Loby"), (std::vector<std::string>{"10.0.0.1:7770", "lobby2.kampus.test:7771", "10.0.0.9:7790"}));
    EXPECT_EQ(servers("Studio"), (std::vector<std::string>{"10.0.0.8:7800"}));
}

TEST_F(DirectoryTest, AnnouncementsNeedTheSecretAndAValidAddress) {
    // The last two differ from the real secret by one extra space and one missing letter, so
    // neither trimming nor a prefix match is allowed.
    for (const auto& secret : {std::string("wrong"), std::string(), std::string("s3cret-shared "),
                               std::string("s3cret-share")}) {
        EXPECT_EQ(announce("Studio", "10.0.0.8", "7800", secret).result(), "failed") << secret;
    }
    // From here the secret is right and one other field is wrong. Ports run from 1 to 65535, so 0
    // and 65536 lie just outside, and "77a" must not be read as 77.
    EXPECT_EQ(announce("Studio", "10.0.0.8", "0").result(), "failed");
    EXPECT_EQ(announce("Studio", "10.0.0.8", "65536").result(), "failed");
    EXPECT_EQ(announce("Studio", "10.0.0.8", "77a").result(), "failed");
    EXPECT_EQ(announce("Studio", "10.0.0.8/evil", "7800").result(), "failed");
    EXPECT_EQ(announce("Studio", "", "7800").result(), "failed");
    EXPECT_EQ(announce("", "10.0.0.8", "7800").result(), "failed");
    // None of the refused announcements may leave a trace: the scene is still unknown.
    EXPECT_EQ(api_.post(kList, {{"scene", "Studio"}}).result(), "failed");
}

TEST_F(DirectoryTest, SilentServersDropOutAfterFifteenSeconds) {
    ASSERT_EQ(announce("Studio", "10.0.0.8", "7800").result(), "success");
    ASSERT_EQ(announce("Studio", "10.0.0.7", "7800").result(), "success");
    api_.clock().advance(10s);
    ASSERT_EQ(announce("Studio", "10.0.0.8", "7800").result(), "success");  // heartbeat of the first only
    api_.clock().advance(5s - 1ms);
    // The renewed server keeps its first place, so a heartbeat does not reorder the list.
    EXPECT_EQ(servers("Studio"), (std::vector<std::string>{"10.0.0.8:7800", "10.0.0.7:7800"}));
    // Reaches exactly 15 s of silence, which already counts as expired.
    api_.clock().advance(1ms);
    EXPECT_EQ(servers("Studio"), (std::vector<std::string>{"10.0.0.8:7800"}));
    api_.clock().advance(10s);
    EXPECT_EQ(api_.post(kList, {{"scene", "Studio"}}).result(), "failed");
    EXPECT_EQ(servers("Loby").size(), 2u) << "file servers never expire";
}

TEST_F(DirectoryTest, ClassRoomLookupAnswersFailed) {
    const auto answer =
        api_.post("play/apimerapin/getruangkelasaddres.php", {{"room_meet_code", "X"}, {"room_meet_pw", "Y"}});
    EXPECT_EQ(answer.result(), "failed");
}

TEST(DirectoryWithoutSecret, RefusesEveryAnnouncement) {
    ApiHarness api;
    // Sends an empty secret to a server that was given none: the two must not count as a match.
    const auto answer = api.post(kAnnounce, {{"scene", "Loby"}, {"ip", "10.0.0.1"}, {"port", "7770"}, {"secret", ""}});
    EXPECT_EQ(answer.result(), "failed");
    EXPECT_EQ(api.post(kList, {{"scene", "Loby"}}).result(), "failed");
}

TEST(ServersFile, RefusesWhatItCannotServe) {
    TempDir dir;
    struct Case {
        const char* text;
        bool ok;
    };
    // The accepted cases show that no scenes, a scene without servers, an IPv6 address and a
    // numeric port are all fine. The refused ones each break one thing: the outer shape, a missing
    // or mistyped field, the port's range, a fraction, a space in the address, or the JSON itself.
    const Case cases[] = {
        {R"({})", true},
        {R"({"Loby": []})", true},
        {R"({"Loby": [{"ip": "::1", "port": 7770}]})", true},
        {R"([])", false},
        {R"({"Loby": {"ip": "a", "port": "1"}})", false},
        {R"({"Loby": [{"ip": "a"}]})", false},
        {R"({"Loby": [{"ip": 5, "port": "1"}]})", false},
        {R"({"Loby": [{"ip": "a", "port": "0"}]})", false},
        {R"({"Loby": [{"ip": "a", "port": 70000}]})", false},
        {R"({"Loby": [{"ip": "a", "port": 1.5}]})", false},
        {R"({"Loby": [{"ip": "a b", "port": "1"}]})", false},
        {R"({"Loby": [)", false},
    };
    for (const auto& c : cases) {
        // New for each case, so neither servers nor an error text carry over from the one before.
        api::SceneServers servers;
        std::string error;
        EXPECT_EQ(api::loadServersFile(writeFile(dir, "s.json", c.text), servers, error), c.ok) << c.text;
        // The error text is filled exactly when loading fails, so a refusal always comes with a
        // reason.
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    api::SceneServers servers;
    std::string error;
    // A file that does not exist is reported through the return value, like a malformed one.
    EXPECT_FALSE(api::loadServersFile((dir / "missing.json").string(), servers, error));
    api::ApiOptions bad;
    bad.dataDir = (dir / "data").string();
    bad.serversFile = writeFile(dir, "bad.json", "[]");
    bad.hashCost = api::HashCost::Minimal;
    // The constructor itself throws, so no server object exists when the file is bad. The array
    // "[]" is one of the shapes refused above.
    EXPECT_THROW(api::ApiServer{bad}, std::runtime_error) << "a broken servers file stops the start";
}

}  // namespace
}  // namespace kampus::test
