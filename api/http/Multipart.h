// multipart/form-data bodies (RFC 7578) as browsers and the client's uploads send them: text fields
// and file parts, split on the boundary that the Content-Type names. The file name a part carries is
// kept only as information; nothing here, or after it, turns it into a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kampus::api {

struct MultipartFile {
    std::string field;     // the part's name ("file")
    std::string fileName;  // as the sender gave it, any bytes; never used as a path
    std::string contentType;
    std::string bytes;
};

struct MultipartBody {
    std::vector<std::pair<std::string, std::string>> fields;  // text parts, in order
    std::vector<MultipartFile> files;                         // parts with a filename, in order
};

// The boundary of a "multipart/form-data; boundary=..." Content-Type (quoted or not); nullopt when
// the type is another, or the boundary is missing, empty, longer than 70 bytes or ends in a space.
std::optional<std::string> multipartBoundary(std::string_view contentType);

// nullopt for a body that is not well framed (a missing delimiter or final delimiter, a part
// without a form-data name, a header line without CRLF) or whose text fields are not UTF-8 text
// without NUL. Bytes before the first delimiter and after the last are ignored, as the format says.
std::optional<MultipartBody> parseMultipart(std::string_view boundary, std::string_view body);

}  // namespace kampus::api
