/*
 * Signs lecturers in and out and guards the pages that need a session. A sign-in post must match a
 * token held in a short-lived cookie, then pass the login check and the lecturer check; only then
 * is a session started and its cookie sent. On later requests signedIn turns that cookie back into
 * a Lecturer, checks the session's form token on posts, and only then runs the page. The cookie
 * and address helpers also serve other pages.
 */
#include "api/web/WebAuth.h"

#include <algorithm>
#include <cctype>

#include "api/auth/LoginToken.h"
#include "api/web/Html.h"
#include "api/web/InformasiPages.h"
#include "api/web/UsagePage.h"

namespace kampus::api::web {
namespace {

bool overHttps(const httplib::Request& req) {
    // kampus-api itself speaks plain HTTP; a TLS front end in the deployment says so in this header.
    std::string proto = req.get_header_value("X-Forwarded-Proto");
    // Lower-cased so that "HTTPS" matches as well. The cast is needed because tolower does not
    // accept negative values.
    for (char& c : proto) c = char(std::tolower(static_cast<unsigned char>(c)));
    // A missing header reads as an empty string and so counts as plain HTTP.
    return proto == "https";
}

// Where to go after signing in: only a page of this site (a file name at the web root and a query),
// so the sign-in page can never send anyone elsewhere.
bool safeNext(std::string_view next) {
    // "kelas.html?id=3" splits into the name "kelas.html" and its query. Without a "?" the whole
    // text is the name.
    const auto query = next.find('?');
    const auto name = next.substr(0, query);
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    }
    // Covers the query too, since the text ends up in a Location header, where a line break must
    // not appear.
    for (unsigned char c : next) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

// An empty or refused target leads to the class list, so signing in always ends on a page of this
// site.
std::string afterSignIn(std::string_view next) { return safeNext(next) ? std::string(next) : std::string(kClassesPage); }

httplib::Response signInForm(int status, const std::string& formToken, std::string_view next, std::string_view problem) {
    std::string body = "<main>\n<section>\n<h1>Masuk untuk dosen</h1>\n";
    if (!problem.empty()) body += "<p class=\"problem\" role=\"alert\">" + escape(problem) + "</p>\n";
    body += "<form method=\"post\" action=\"" + std::string(kSignInPage) + "\">\n";
    body += "<input type=\"hidden\" name=\"csrf\" value=\"" + escape(formToken) + "\">\n";
    body += "<input type=\"hidden\" name=\"next\" value=\"" + escape(next) + "\">\n";
    body += "<label for=\"login\">E-mail atau nama pengguna</label>\n"
            "<input type=\"text\" id=\"login\" name=\"login\" autocomplete=\"username\" required>\n"
            "<label for=\"password\">Kata sandi</label>\n"
            "<input type=\"password\" id=\"password\" name=\"password\" autocomplete=\"current-password\" required>\n"
            "<div><button type=\"submit\">Masuk</button></div>\n</form>\n"
            "<p class=\"muted\">Halaman ini untuk dosen: kelas, anggota, dan kemajuan belajar murid.</p>\n"
            "</section>\n</main>";
    return page(status, "Masuk", body);
}

// The sign-in form with a token in a cookie of its own (a fresh one unless the browser has one).
httplib::Response signInFormFor(const httplib::Request& req, int status, std::string_view next, std::string_view problem) {
    std::string token = cookieValue(req, kSignInCookie);
    // A usable token is kept, not replaced, so sign-in forms already open in other tabs still
    // match the cookie.
    const bool fresh = !looksLikeLoginToken(token);
    if (fresh) token = newLoginToken();
    auto res = signInForm(status, token, next, problem);
    // The cookie carries the same token as the hidden field, and the post compares the two. It
    // lasts 3600 seconds, one hour.
    if (fresh) res.set_header("Set-Cookie", cookieHeader(req, kSignInCookie, token, 3600));
    return res;
}

std::string waitText(std::chrono::seconds wait) {
    return "Terlalu banyak percobaan masuk yang gagal. Coba lagi dalam " + std::to_string(wait.count()) + " detik.";
}

}  // namespace

std::string cookieValue(const httplib::Request& req, std::string_view name) {
    // Every Cookie header, every "name=value" pair; the first of that name counts.
    for (auto [it, end] = req.headers.equal_range("Cookie"); it != end; ++it) {
        std::string_view header = it->second;
        while (!header.empty()) {
            const auto semicolon = header.find(';');
            auto pair = header.substr(0, semicolon);
            // After the last pair there is no semicolon, so the rest becomes empty and the loop
            // ends.
            header = semicolon == std::string_view::npos ? std::string_view() : header.substr(semicolon + 1);
            while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
            // Splits at the first "=", so a value may itself contain that character: "a=b=" gives
            // the name "a" and the value "b=".
            const auto eq = pair.find('=');
            if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
        }
    }
    // A missing cookie and one with an empty value look the same to callers.
    return "";
}

// Name and value are written as given, without encoding, so they must not contain a semicolon. A
// `maxAgeSeconds` of 0 makes the browser drop the cookie, which is how signing out uses it.
std::string cookieHeader(const httplib::Request& req, std::string_view name, std::string_view value,
                         long maxAgeSeconds) {
    std::string header = std::string(name) + "=" + std::string(value) + "; Max-Age=" + std::to_string(maxAgeSeconds) +
                         "; Path=/; HttpOnly; SameSite=Lax";
    // Added only for HTTPS, because browsers do not generally accept a Secure cookie over plain
    // HTTP and sign-in would not hold there.
    if (overHttps(req)) header += "; Secure";
    return header;
}

std::string siteRoot(const httplib::Request& req, const std::string& configured) {
    if (!configured.empty()) return configured.back() == '/' ? configured : configured + "/";
    std::string host = req.get_header_value("Host");
    // The Host header comes from the client and goes into a printed address, so only host name
    // characters pass, with the colon for a port and brackets for an IPv6 address. Anything else,
    // or more than 255 characters, falls back to "localhost".
    const bool plain = !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
    if (!plain) host = "localhost";
    return std::string(overHttps(req) ? "https://" : "http://") + host + "/";
}

std::optional<Lecturer> WebAuth::lecturerOf(const httplib::Request& req) {
    const std::string value = cookieValue(req, kSessionCookie);
    if (value.empty()) return std::nullopt;
    const auto userId = sessions_.userOf(value);
    if (!userId) return std::nullopt;
    auto user = accounts_.findById(*userId);
    // The account is read again on each request, so someone who is no longer a lecturer is turned
    // away even while the session still exists.
    if (!user || !user->isLecturer()) return std::nullopt;
    // The form token is derived from the session value, so a form belongs to the session it was
    // drawn for.
    return Lecturer{std::move(*user), value, formTokenOf(value)};
}

// The gate for lecturer pages: `page` runs only with a valid lecturer and, for a post, a matching
// form token, so handlers need not check either. It runs before this returns.
httplib::Response WebAuth::signedIn(const PageRequest& r,
                                    const std::function<httplib::Response(const Lecturer&)>& page) {
    const auto lecturer = lecturerOf(r.http);
    if (!lecturer) {
        // A post is not sent to the sign-in page, since its form data would be lost on the way
        // back; it gets a message instead.
        if (r.http.method != "POST") {
            // Drops the leading slash that safeNext would refuse: "/kelas.html?id=3" is passed on
            // as "next=kelas.html%3Fid%3D3". A bare "/" leaves it empty, which later means the
            // class list.
            const std::string back = r.http.target.size() > 1 ? r.http.target.substr(1) : std::string();
            return redirect(std::string(kSignInPage) + "?next=" + urlEncode(back));
        }
        return messagePage(403, "Sesi berakhir", "Sesi Anda sudah berakhir. Silakan masuk lagi.");
    }
    if (r.http.method == "POST" && !sameToken(r.form.field("csrf"), lecturer->formToken)) {
        return messagePage(403, "Formulir tidak berlaku",
                           "Formulir ini sudah tidak berlaku. Muat ulang halaman lalu coba lagi.");
    }
    return page(*lecturer);
}

// Puts the navigation and the sign-out button around the body. The status is 200; pages that
// report a problem change it on the result. Signing out is a post with the form token, so a plain
// link cannot trigger it.
httplib::Response lecturerPage(const Lecturer& lecturer, std::string_view title, const std::string& bodyHtml) {
    std::string html = "<header>\n<div><a href=\"" + std::string(kClassesPage) + "\">Kelas saya</a> &middot; <a href=\"" +
                       kInformasiPage + "\">Pengumuman</a> &middot; <a href=\"" + kUsagePage +
                       "\">Kunjungan</a></div>\n<div>" +
                       escape(lecturer.user.fullName) + " &middot; <form class=\"inline\" method=\"post\" action=\"" +
                       kSignOutPage + "\">" + formTokenField(lecturer) +
                       "<button type=\"submit\">Keluar</button></form></div>\n</header>\n<main>\n" + bodyHtml +
                       "\n</main>";
    return page(200, title, html);
}

std::string formTokenField(const Lecturer& lecturer) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + escape(lecturer.formToken) + "\">";
}

void addSignInPages(Router& router, WebAuth& auth) {
    router.getPage(kSignInPage, [&auth](const PageRequest& r) {
        const std::string& next = r.query.field("next");
        // A lecturer who already has a session skips the form and goes straight on.
        if (auth.lecturerOf(r.http)) return redirect(afterSignIn(next));
        return signInFormFor(r.http, 200, next, "");
    });
    router.postPage(kSignInPage, [&auth](const PageRequest& r) {
        const std::string& next = r.form.field("next");
        // Comes before checkLogin, so an outdated form is answered without trying the password.
        if (!sameToken(r.form.field("csrf"), cookieValue(r.http, kSignInCookie))) {
            return signInFormFor(r.http, 403, next, "Formulir ini sudah tidak berlaku. Silakan coba lagi.");
        }
        const auto check = auth.accounts().checkLogin(r.form.field("login"), r.form.field("password"),
                                                      r.http.remote_addr);
        // The wait is looked at before the user, so during a lockout the answer is 429 and not
        // "wrong password".
        if (check.wait.count() > 0) return signInFormFor(r.http, 429, next, waitText(check.wait));
        if (!check.user) return signInFormFor(r.http, 401, next, "E-mail, nama pengguna, atau kata sandi salah.");
        // The password was right, but a student account gets no session here.
        if (!check.user->isLecturer()) {
            return messagePage(403, "Khusus dosen",
                               "Halaman ini hanya untuk dosen. Anda masuk dengan akun murid; kemajuan belajar Anda "
                               "ada di aplikasi kampus.");
        }
        const std::string value = auth.sessions().start(check.user->id);
        // `next` travelled through the browser in a hidden field, so afterSignIn checks it at the
        // moment it is used.
        auto res = redirect(afterSignIn(next));
        // The cookie's age is taken from the session lifetime constant, so the two need not be
        // kept in step by hand.
        const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(kWebSessionLifetime).count();
        res.set_header("Set-Cookie", cookieHeader(r.http, kSessionCookie, value, long(lifetime)));
        return res;
    });
    router.postPage(kSignOutPage, [&auth](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) {
            // Ends the session on the server first; clearing the cookie alone would leave a copied
            // session value usable.
            auth.sessions().end(lecturer.sessionValue);
            auto res = redirect(kSignInPage);
            res.set_header("Set-Cookie", cookieHeader(r.http, kSessionCookie, "", 0));
            return res;
        });
    });
}

}  // namespace kampus::api::web
