/*
 * Builds the responses that the web pages share: a full HTML document, a redirect and a short
 * message page, plus the two encoders for text placed in HTML or in a query string. page is the
 * common end of the HTML path: messagePage goes through it, and it adds the style sheet and the
 * response headers. Titles and messages are escaped here, while body markup is inserted unchanged,
 * so its values must be escaped before they arrive.
 */
#include "api/web/Html.h"

#include <cctype>

namespace kampus::api::web {
namespace {

// Written into every page instead of linked: the Content-Security-Policy set in page allows inline
// styles but no style sheet loaded from an address.
constexpr const char* kStyle = R"css(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 0; background: #f4f6f8; color: #1d2733; line-height: 1.5; }
header { background: #1f4e79; color: #fff; padding: 0.8em 1.5em; display: flex; justify-content: space-between; align-items: center; }
header a, header button { color: #fff; }
main { max-width: 1100px; margin: 1.5em auto; padding: 0 1.5em; }
h1 { font-size: 1.5em; margin: 0.2em 0 0.8em; }
section { background: #fff; border-radius: 6px; padding: 1em 1.5em; margin-bottom: 1.2em; box-shadow: 0 1px 3px rgba(0,0,0,0.12); }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; padding: 0.45em 0.7em; border-bottom: 1px solid #d8dee4; }
th { background: #eef2f6; }
form.inline { display: inline; }
label { display: block; margin: 0.6em 0 0.2em; }
input[type=text], input[type=password] { width: 100%; max-width: 24em; padding: 0.45em; border: 1px solid #9aa7b4; border-radius: 4px; font-size: 1em; }
button, .button { background: #1f4e79; color: #fff; border: none; border-radius: 4px; padding: 0.5em 1.1em; font-size: 1em; cursor: pointer; text-decoration: none; display: inline-block; margin-top: 0.8em; }
header button { background: transparent; border: 1px solid #fff; margin: 0; }
.problem { background: #fdecea; color: #8a1c13; padding: 0.6em 0.9em; border-radius: 4px; }
.muted { color: #5b6876; }
svg text { font-family: "DejaVu Sans", Arial, sans-serif; }
)css";

}  // namespace

// Reads the input once and writes to a separate string, so the "&" of a reference it has just
// added is not escaped again: "a<b" gives "a&lt;b". Calling it twice on the same text would give
// "a&amp;lt;b", so escape a value once, where it enters the markup.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

httplib::Response page(int status, std::string_view title, const std::string& bodyHtml) {
    httplib::Response res;
    res.status = status;
    std::string html = "<!DOCTYPE html>\n<html lang=\"id\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    html += escape(title);
    html += " - kampus</title>\n<style>";
    html += kStyle;
    html += "</style>\n</head>\n<body>\n";
    html += bodyHtml;
    html += "\n</body>\n</html>\n";
    res.set_content(html, "text/html; charset=utf-8");
    // The pages run no script and load nothing from elsewhere; forms post only here.
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; form-action 'self'; "
                   "frame-ancestors 'none'; base-uri 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "same-origin");
    // Pages show one lecturer's data: no shared cache may keep them.
    res.set_header("Cache-Control", "no-store");
    return res;
}

// After a 303 the browser fetches `location` with GET, so reloading the page that follows a post
// does not send the form again. The location is used as given; a caller with outside input must
// check it first.
httplib::Response redirect(const std::string& location) {
    httplib::Response res;
    res.status = 303;
    res.set_header("Location", location);
    res.set_header("Cache-Control", "no-store");
    return res;
}

// Takes plain text, not markup. The title is escaped here for the heading and separately in page
// for the title element, each time from the raw text.
httplib::Response messagePage(int status, std::string_view title, std::string_view message) {
    return page(status, title,
                "<main>\n<section>\n<h1>" + escape(title) + "</h1>\n<p>" + escape(message) + "</p>\n</section>\n</main>");
}

std::string urlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte above 127 could be negative as a plain char, which isalnum does not
    // accept and which would index `hex` out of range.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space (0x20) becomes "%20", and the UTF-8
            // bytes C3 A9 become "%C3%A9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace kampus::api::web
