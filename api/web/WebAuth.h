// Who is signed in on the web pages: the session cookie, the lecturer it names, and the form token
// every form post of a signed-in page carries. Only `Dosen` accounts hold sessions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/web/WebSessions.h"

namespace kampus::api::web {

inline constexpr const char* kSessionCookie = "kampus_sesi";
// The sign-in form's own token (a cookie and a hidden field that must match), since no session
// exists yet when it is posted.
inline constexpr const char* kSignInCookie = "kampus_masuk";
inline constexpr const char* kSignInPage = "masuk.html";
inline constexpr const char* kSignOutPage = "keluar.html";
inline constexpr const char* kClassesPage = "kelas.html";

struct Lecturer {
    User user;
    std::string sessionValue;
    std::string formToken;
};

// The value of one cookie of the request, or empty.
std::string cookieValue(const httplib::Request& req, std::string_view name);
// A Set-Cookie value: HttpOnly, SameSite=Lax, Path=/, Secure when the page came over https; an
// empty value with `maxAgeSeconds` 0 removes the cookie.
std::string cookieHeader(const httplib::Request& req, std::string_view name, std::string_view value,
                         long maxAgeSeconds);

// The web root as the browser reached it ("http://HOST/", https behind a TLS front end), or
// `configured` when the deployment names one. A Host header with odd characters is not echoed.
std::string siteRoot(const httplib::Request& req, const std::string& configured);

class WebAuth {
public:
    WebAuth(AccountService& accounts, WebSessions& sessions) : accounts_(accounts), sessions_(sessions) {}

    AccountService& accounts() { return accounts_; }
    WebSessions& sessions() { return sessions_; }

    // The signed-in lecturer of the request, or nullopt (no cookie, an ended session, or an account
    // that is no longer a lecturer).
    std::optional<Lecturer> lecturerOf(const httplib::Request& req);

    // Runs `page` for the signed-in lecturer. Without one, a GET is sent to sign in and then back to
    // the same address; a post is refused. A post must carry the session's form token ("csrf").
    httplib::Response signedIn(const PageRequest& r, const std::function<httplib::Response(const Lecturer&)>& page);

private:
    AccountService& accounts_;
    WebSessions& sessions_;
};

// A page of a signed-in lecturer: the bar with the name and the sign-out button, then `bodyHtml`.
httplib::Response lecturerPage(const Lecturer& lecturer, std::string_view title, const std::string& bodyHtml);
// The hidden form-token field of a signed-in page's forms.
std::string formTokenField(const Lecturer& lecturer);

// Registers masuk.html (GET: the form, POST: the sign-in) and keluar.html (POST: sign out).
void addSignInPages(Router& router, WebAuth& auth);

}  // namespace kampus::api::web
