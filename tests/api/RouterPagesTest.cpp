// The router's one table of routes: the client's form posts and the pages (GET with HEAD, page
// posts, prefixes) side by side, and what each kind answers when a handler fails.
#include <gtest/gtest.h>

#include <stdexcept>

#include "api/http/Router.h"
#include "api/store/Store.h"

namespace kampus::api {
namespace {

// Checks the router without a socket: each test builds a request in memory, passes it to respond()
// and inspects the returned status, body and headers. The fixture registers one small set of
// routes, and its working handlers echo a parsed piece of the request, so a body tells both which
// handler ran and what it was given. Three more routes throw instead, each with a different kind
// of exception, to show how a failure becomes a status.
httplib::Request request(const std::string& method, const std::string& target, const std::string& body = "") {
    httplib::Request r;
    r.method = method;
    r.target = target;
    // Without a '?' find() gives npos and substr keeps the whole target; "/page.html?id=7" becomes
    // "/page.html". The query stays in target alone, so the router has to parse it from there.
    r.path = target.substr(0, target.find('?'));
    r.body = body;
    if (!body.empty()) r.headers.emplace("Content-Type", "application/x-www-form-urlencoded");
    return r;
}

httplib::Response text(const std::string& body) {
    httplib::Response res;
    res.status = 200;
    res.set_content(body, "text/plain");
    return res;
}

class RouterPagesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the routes are added to an empty router.
    // page.html is registered for both GET and POST, which the Allow check relies on.
    void SetUp() override {
        router_.postForm("play/api/x.php", [](const ApiRequest& r) { return "{\"form\":\"" + r.field("a") + "\"}"; });
        router_.getPage("page.html", [](const PageRequest& r) { return text("get " + r.query.field("id")); });
        router_.postPage("page.html", [](const PageRequest& r) { return text("post " + r.form.field("a")); });
        // rest is what follows the prefix: "/files/a/b.pdf" gives "a/b.pdf". The bare "/files/" is
        // expected to answer 404.
        router_.getUnder("files/", [](const PageRequest& r) { return text("file " + std::string(r.rest)); });
        // The return type is spelled out because a lambda that just throws would otherwise deduce
        // void.
        router_.getPage("throws.html", [](const PageRequest&) -> httplib::Response { throw std::logic_error("boom"); });
        router_.getPage("busy.html", [](const PageRequest&) -> httplib::Response {
            throw StoreError(StoreError::Kind::Unavailable, "locked");
        });
        router_.getPage("refuses.html", [](const PageRequest&) -> httplib::Response { throw HttpFailure(403, "no"); });
    }
    Router router_;
};

TEST_F(RouterPagesTest, EachMethodReachesItsHandler) {
    struct Case {
        const char* method;
        const char* target;
        const char* body;
        int status;
        const char* answer;  // "" when only the status counts
    } cases[] = {
        {"GET", "/page.html?id=7", "", 200, "get 7"},
        {"HEAD", "/page.html?id=7", "", 200, "get 7"},
        {"POST", "/page.html", "a=b", 200, "post b"},
        {"POST", "/play/api/x.php", "a=c", 200, "{\"form\":\"c\"}"},
        {"GET", "/files/a/b.pdf", "", 200, "file a/b.pdf"},
        {"GET", "/page.html?id=%zz", "", 200, "get "},  // an unreadable query counts as none
        {"GET", "/files/", "", 404, ""},
        {"POST", "/files/a.pdf", "a=b", 405, ""},
        {"GET", "/play/api/x.php", "", 405, ""},
        {"PUT", "/page.html", "", 405, ""},
        {"GET", "/nothing.html", "", 404, ""},
    };
    for (const auto& c : cases) {
        const auto res = router_.respond(request(c.method, c.target, c.body));
        EXPECT_EQ(res.status, c.status) << c.method << " " << c.target;
        if (*c.answer) {
            EXPECT_EQ(res.body, c.answer) << c.method << " " << c.target;
        }
    }
    // HEAD appears although no route names it, because registering a GET page brings it along.
    EXPECT_EQ(router_.respond(request("DELETE", "/page.html")).get_header_value("Allow"), "GET, HEAD, POST");
    EXPECT_EQ(router_.respond(request("GET", "/play/api/x.php")).get_header_value("Allow"), "POST");
}

TEST_F(RouterPagesTest, AFailingPageAnswersAShortPlainPageWithItsStatus) {
    const std::pair<const char*, int> cases[] = {{"/throws.html", 500}, {"/busy.html", 503}, {"/refuses.html", 403}};
    for (const auto& [target, status] : cases) {
        const auto res = router_.respond(request("GET", target));
        EXPECT_EQ(res.status, status) << target;
        EXPECT_EQ(res.get_header_value("Content-Type"), "text/plain; charset=utf-8") << target;
        EXPECT_EQ(res.body.find("boom"), std::string::npos) << "no inner error text for the browser";
    }
    // A page post with a body that is not a form is refused before the handler.
    auto json = request("POST", "/page.html", "{}");
    // The headers are a multimap and request() has already added the form type, so emplace alone
    // would leave two Content-Type entries.
    json.headers.clear();
    json.headers.emplace("Content-Type", "application/json");
    EXPECT_EQ(router_.respond(json).status, 415);
}

}  // namespace
}  // namespace kampus::api
