// The acting user comes from the bearer token of the request, and only from a live one.
#include <gtest/gtest.h>

#include <chrono>

#include "api/accounts/AccountService.h"
#include "api/http/BearerAuth.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

TEST(BearerAuth, ResolvesTheUserOfALiveToken) {
    ApiHarness api;
    const std::string token = api.registerAndLogin("wati@kampus.ac.id", "password-wati", "wati");
    auto& accounts = api.server().accounts();

    struct Case {
        std::vector<std::string> headers;
        bool resolves;
    };
    // The scheme word matches in any letter case and blanks around the token are dropped, while a
    // missing scheme, another scheme or one letter too many names nobody.
    const Case cases[] = {
        {{"Bearer " + token}, true},
        {{"bearer " + token}, true},
        {{"BEARER   " + token + "  "}, true},
        {{}, false},
        {{"Bearer"}, false},
        {{"Bearer "}, false},
        {{"Basic " + token}, false},
        {{token}, false},
        {{"Bearer " + token + "x"}, false},
        {{"Bearer " + std::string(64, '0')}, false},
        {{"Bearer " + token, "Bearer " + token}, false},  // two headers: ambiguous
    };
    for (const auto& c : cases) {
        httplib::Request req;
        // Headers is a multimap, so the last case really holds two Authorization entries; a plain
        // map would keep one and resolve the user.
        for (const auto& h : c.headers) req.headers.emplace("Authorization", h);
        const auto user = api::actingUser(req, accounts);
        ASSERT_EQ(user.has_value(), c.resolves) << (c.headers.empty() ? "(none)" : c.headers[0]);
        if (user) {
            EXPECT_EQ(user->username, "wati");
        }
    }

    // The token is the one that resolved in the loop, so the thirty days added to the clock are
    // the only thing that can make it fail here.
    httplib::Request req;
    req.headers.emplace("Authorization", "Bearer " + token);
    api.clock().advance(24h * 30);
    EXPECT_FALSE(api::actingUser(req, accounts)) << "an expired token names nobody";
}

}  // namespace
}  // namespace kampus::test
