/*
 * Splits a multipart/form-data body into text fields and files. multipartBoundary() takes the
 * boundary out of the Content-Type header, and parseMultipart() cuts the body at each delimiter
 * and gives every piece to readPart(), which sorts it by its Content-Disposition. Both the request
 * header and the part headers go through parseHeaderValue(). Parsing is all or nothing: one
 * unreadable part or a missing final delimiter rejects the whole body.
 */
#include "api/http/Multipart.h"

#include <algorithm>
#include <cctype>

#include "api/http/Form.h"

namespace kampus::api {
namespace {

constexpr std::size_t kMaxBoundaryBytes = 70;

std::string lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view trimmedView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A header value as "type; a=b; c="d"": the part before the first ';' and the parameters, names
// lower-cased. A quoted value may hold ';' and backslash-escaped bytes. nullopt for an unclosed quote.
struct HeaderValue {
    std::string value;
    std::vector<std::pair<std::string, std::string>> parameters;

    // Names are stored lower-cased, so `name` must be given in lower case. The first of several
    // equal names wins, and the pointer is valid only as long as this object.
    const std::string* parameter(std::string_view name) const {
        for (const auto& [n, v] : parameters) {
            if (n == name) return &v;
        }
        return nullptr;
    }
};

// For form-data; name="a;b" the value is "form-data" and the loop yields one parameter, name =
// a;b, since the ';' inside the quotes is read as content. Without any ';' the loop is skipped and
// the parameters stay empty.
std::optional<HeaderValue> parseHeaderValue(std::string_view text) {
    HeaderValue out;
    const auto semicolon = text.find(';');
    out.value = lowered(trimmedView(text.substr(0, semicolon)));
    std::size_t i = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ';')) ++i;
        if (i >= text.size()) break;
        const auto equals = text.find('=', i);
        if (equals == std::string_view::npos) return std::nullopt;
        std::string name = lowered(trimmedView(text.substr(i, equals - i)));
        i = equals + 1;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                // A backslash adds the byte after it literally, so an escaped quote does not close
                // the value. A backslash as the very last byte is kept as text, and the value then
                // counts as unclosed.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    value += text[++i];
                } else if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    value += text[i];
                }
            }
            if (!closed) return std::nullopt;
        } else {
            // The last parameter has no ';' after it; min() turns npos into the end of the text.
            const auto end = std::min(text.find(';', i), text.size());
            value = std::string(trimmedView(text.substr(i, end - i)));
            i = end;
        }
        out.parameters.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

// One part: its header lines, a blank line, its content. False when the part cannot be read.
bool readPart(std::string_view part, MultipartBody& out) {
    std::optional<HeaderValue> disposition;
    std::string contentType;
    while (true) {
        const auto end = part.find("\r\n");
        if (end == std::string_view::npos) return false;
        const auto line = part.substr(0, end);
        part.remove_prefix(end + 2);
        // The blank line ends the headers. Each line has been cut off `part` by then, so what
        // remains is exactly the content.
        if (line.empty()) break;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string name = lowered(trimmedView(line.substr(0, colon)));
        const auto value = line.substr(colon + 1);
        if (name == "content-disposition") {
            if (disposition) return false;  // two names for one part: which one counts is unclear
            disposition = parseHeaderValue(value);
            if (!disposition) return false;
        } else if (name == "content-type") {
            contentType = std::string(trimmedView(value));
        }
    }
    if (!disposition || disposition->value != "form-data") return false;
    const std::string* name = disposition->parameter("name");
    if (!name || name->empty() || !isFieldText(*name)) return false;
    // The presence of a filename decides, even an empty one. File content may be any bytes, while
    // a plain field must pass isFieldText() below.
    if (const std::string* fileName = disposition->parameter("filename")) {
        out.files.push_back({*name, *fileName, contentType, std::string(part)});
        return true;
    }
    if (!isFieldText(part)) return false;
    out.fields.emplace_back(*name, std::string(part));
    return true;
}

}  // namespace

// Gives nullopt for any other content type and for a boundary that is missing, empty, over the
// size limit or ends in a space.
std::optional<std::string> multipartBoundary(std::string_view contentType) {
    const auto header = parseHeaderValue(contentType);
    if (!header || header->value != "multipart/form-data") return std::nullopt;
    const std::string* boundary = header->parameter("boundary");
    if (!boundary || boundary->empty() || boundary->size() > kMaxBoundaryBytes || boundary->back() == ' ') {
        return std::nullopt;
    }
    return *boundary;
}

std::optional<MultipartBody> parseMultipart(std::string_view boundary, std::string_view body) {
    if (boundary.empty()) return std::nullopt;
    // The CRLF belongs to the delimiter, so it never ends up in the content of the part before it.
    const std::string delimiter = "\r\n--" + std::string(boundary);
    // The first delimiter may open the body without the CRLF in front of it.
    const std::string_view opening = std::string_view(delimiter).substr(2);
    std::size_t at = 0;
    if (body.starts_with(opening)) {
        at = opening.size();
    } else {
        at = body.find(delimiter);
        if (at == std::string_view::npos) return std::nullopt;
        at += delimiter.size();
    }

    MultipartBody out;
    while (true) {
        // `at` stands just behind a delimiter here and is at most body.size(), for which substr()
        // gives an empty view instead of throwing.
        if (body.substr(at, 2) == "--") return out;  // the final delimiter
        while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;  // transport padding
        if (body.substr(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        // With boundary B the opening --B takes 3 bytes and its CRLF 2, so the first part starts
        // at 5 and runs up to the next CRLF--B. The loop then goes on 5 bytes after that match.
        const auto next = body.find(delimiter, at);
        if (next == std::string_view::npos) return std::nullopt;  // cut off before its final delimiter
        if (!readPart(body.substr(at, next - at), out)) return std::nullopt;
        at = next + delimiter.size();
    }
}

}  // namespace kampus::api
