// The frame of the server-rendered web pages: escaping of every outside value, one page layout with
// its own style sheet (no outside assets), and the headers every page carries.
#pragma once

#include <string>
#include <string_view>

#include <httplib.h>

namespace kampus::api::web {

// Text for HTML content and quoted attribute values: & < > " ' become references.
std::string escape(std::string_view text);

// A whole page; `bodyHtml` is markup already escaped by the caller.
httplib::Response page(int status, std::string_view title, const std::string& bodyHtml);
// A "303 See Other" to `location` (a path on this host).
httplib::Response redirect(const std::string& location);
// A plain page with a heading and one message, for refusals and "not found".
httplib::Response messagePage(int status, std::string_view title, std::string_view message);

// Percent-encodes a value for a query string (unreserved bytes stay).
std::string urlEncode(std::string_view text);

}  // namespace kampus::api::web
