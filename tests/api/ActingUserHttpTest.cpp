// Endpoints that name their acting user with a token field also take the client's
// "Authorization: Bearer" header, and refuse a request whose header and field name different users.
#include <gtest/gtest.h>

#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// The success word is kept per endpoint because the endpoints spell it differently.
struct Endpoint {
    const char* path;
    Fields extra;         // the endpoint's other fields
    const char* success;  // its success word
};

// What goes in the header and in the `token` field, and whether the request acts for Wati.
struct Sending {
    const char* name;
    // WatiAgain is a second live token of the same user, and Dead is one that was never issued.
    // None means the header or field is left out, not sent empty.
    enum Token { None, Wati, WatiAgain, Budi, Dead } header, field;
    bool actsForWati;
};

const Endpoint kEndpoints[] = {
    {"play/api/getuserinfo.php", {}, "succes"},
    {"play/api/getuserrole.php", {}, "succes"},
    {"play/api/saveavatar.php", {{"avatar_data", R"({"gender":1})"}}, "success"},
};

// One live token is enough by itself. When both places are filled, both must be live and belong to
// one user, though they need not be the same token.
const Sending kSendings[] = {
    {"header only", Sending::Wati, Sending::None, true},
    {"field only", Sending::None, Sending::Wati, true},
    {"header and the same field", Sending::Wati, Sending::Wati, true},
    {"header and another login of the same user", Sending::Wati, Sending::WatiAgain, true},
    {"header of one user, field of another", Sending::Wati, Sending::Budi, false},
    {"header of another user, field of this one", Sending::Budi, Sending::Wati, false},
    {"live header, dead field", Sending::Wati, Sending::Dead, false},
    {"dead header, live field", Sending::Dead, Sending::Wati, false},
    {"neither", Sending::None, Sending::None, false},
};

TEST(ActingUserHttp, BearerHeaderAndTokenFieldMustNameTheSameUser) {
    // One server serves all 27 combinations, three endpoints times nine sendings.
    ApiHarness api;
    const std::string wati = api.registerAndLogin("wati@kampus.ac.id", "password-wati", "wati");
    // Logs in directly, because registerAndLogin would try to register the same e-mail again.
    const std::string watiAgain = api.post("play/api/token.php", {{"email", "wati@kampus.ac.id"},
                                                                  {"password", "password-wati"}})
                                      .text("token");
    const std::string budi = api.registerAndLogin("budi@kampus.ac.id", "password-budi", "budi");
    // If both logins gave one token, the "another login" case would only repeat the "same field"
    // case.
    ASSERT_NE(wati, watiAgain);
    auto tokenOf = [&](Sending::Token t) -> std::string {
        switch (t) {
            case Sending::Wati: return wati;
            case Sending::WatiAgain: return watiAgain;
            case Sending::Budi: return budi;
            // As long as an issued token, so it is refused for being unknown and not for its
            // length.
            case Sending::Dead: return std::string(64, 'e');
            // The callers test for None before they ask for a token; the case is here so the
            // switch covers the whole enum.
            case Sending::None: break;
        }
        return "";
    };

    for (const auto& endpoint : kEndpoints) {
        for (const auto& s : kSendings) {
            SCOPED_TRACE(std::string(endpoint.path) + ": " + s.name);
            // A copy, so the token added for one case does not stay in the table for the next.
            Fields fields = endpoint.extra;
            if (s.field != Sending::None) fields.insert(fields.begin(), {"token", tokenOf(s.field)});
            httplib::Headers headers;
            if (s.header != Sending::None) headers.emplace("Authorization", "Bearer " + tokenOf(s.header));

            const auto answer = api.post(endpoint.path, fields, headers);
            // Refusals also come with status 200; only the result word tells them apart.
            EXPECT_EQ(answer.status, 200);
            EXPECT_EQ(answer.result(), s.actsForWati ? endpoint.success : "failed") << answer.body;
            // Not every endpoint returns a username. Where one does, it must be Wati's, which
            // shows whose data was read and not just that the request passed.
            if (s.actsForWati && answer.json.contains("username")) {
                EXPECT_EQ(answer.text("username"), "wati");
            }
        }
    }
}

}  // namespace
}  // namespace kampus::test
