// Form bodies (application/x-www-form-urlencoded, UTF-8) as the client posts them. A missing field
// reads as an empty one, as the client sends absent values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kampus::api {

class Form {
public:
    // nullopt when the body is not valid URL encoding, or a name or value is not UTF-8 text (a NUL
    // byte included: neither database can keep one in text).
    static std::optional<Form> parse(std::string_view body);

    Form() = default;
    // Fields already decoded and checked (the text parts of a multipart body).
    explicit Form(std::vector<std::pair<std::string, std::string>> fields) : fields_(std::move(fields)) {}

    // The first value of `name`, or the empty text.
    const std::string& field(std::string_view name) const;
    std::size_t size() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Decodes one URL-encoded name or value ("+" is a space); nullopt for a broken "%" escape.
std::optional<std::string> urlDecode(std::string_view text);
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// What a field may hold: UTF-8 text without NUL (neither database can keep a NUL in text).
bool isFieldText(std::string_view text);

}  // namespace kampus::api
