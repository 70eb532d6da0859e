// Multipart decoding vectors: each body with the fields and files it gives, or its refusal next to
// a twin that is accepted one step inside the rule.
#include <gtest/gtest.h>

#include "api/http/Multipart.h"

namespace kampus::test {
namespace {

using api::multipartBoundary;
using api::parseMultipart;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One uploaded file as the decoder should give it. The contentType is empty when the part carries
// no Content-Type header, and fileName is empty for filename="". Such a part still counts as a
// file and not as a field.
struct FileExpect {
    std::string field, fileName, contentType, bytes;
};

struct MultipartCase {
    const char* name;
    std::string body;
    // When this is false, fields and files stay empty and are not compared, because the loop moves
    // on after the refusal.
    bool ok;
    // Compared as a vector, so the order of the parts counts as well as their names and texts.
    Pairs fields;
    std::vector<FileExpect> files;
};

// Must stand above kEnd, which is built from it at start-up in the order of definition.
const std::string B = "xYz";  // the boundary of every case

// Builds one part with its delimiter line. The extra argument holds further header lines and must
// bring its own CRLF, since the CRLF written after it is the blank line that ends the headers. The
// CRLF behind content belongs to the next delimiter, so content "12" must come back as "12"
// without a line end.
std::string part(const std::string& disposition, const std::string& content, const std::string& extra = "") {
    return "--" + B + "\r\nContent-Disposition: " + disposition + "\r\n" + extra + "\r\n" + content + "\r\n";
}
// The two dashes after the boundary close the body. The same part that decodes with this line
// behind it is refused without it.
const std::string kEnd = "--" + B + "--\r\n";

TEST(Multipart, DecodesOrRefuses) {
    using namespace std::string_literals;
    // Literals with a NUL inside carry the s suffix, because a std::string made from a plain
    // literal ends at the first NUL. A delimiter counts only at the start of a line: in "a--xYz--"
    // the boundary follows an a, and in "-xYz" it has one dash, so both come back as content. A
    // NUL or broken UTF-8 refuses a field, while the same bytes pass in a file.
    const MultipartCase cases[] = {
        {"one field", part("form-data; name=\"id\"", "12") + kEnd, true, {{"id", "12"}}, {}},
        {"field and file",
         part("form-data; name=\"id\"", "7") +
             part("form-data; name=\"file\"; filename=\"a b.pdf\"", "%PDF-1.4\r\n--x\r\nbin\0ary"s,
                  "Content-Type: application/pdf\r\n") +
             kEnd,
         true, {{"id", "7"}}, {{"file", "a b.pdf", "application/pdf", "%PDF-1.4\r\n--x\r\nbin\0ary"s}}},
        {"file name with path, quote and NUL kept as information only",
         part("form-data; name=\"file\"; filename=\"../../etc/\\\"p\\\"\0.pdf\""s, "x") + kEnd, true, {},
         {{"file", "../../etc/\"p\"\0.pdf"s, "", "x"}}},
        {"empty file part", part("form-data; name=\"file\"; filename=\"\"", "") + kEnd, true, {}, {{"file", "", "", ""}}},
        {"preamble and epilogue ignored", "ignored\r\n" + part("form-data; name=\"a\"", "1") + kEnd + "trailing", true,
         {{"a", "1"}}, {}},
        {"transport padding after a delimiter", "--" + B + "  \r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" + kEnd,
         true, {{"a", "1"}}, {}},
        {"header names in any case, unquoted name",
         "--" + B + "\r\ncontent-disposition: Form-Data; NAME=a\r\n\r\nv\r\n" + kEnd, true, {{"a", "v"}}, {}},
        {"semicolon inside a quoted value", part("form-data; name=\"a;b\"", "v") + kEnd, true, {{"a;b", "v"}}, {}},
        {"UTF-8 field", part("form-data; name=\"text\"", "Pengumuman \xC3\xA9") + kEnd, true,
         {{"text", "Pengumuman \xC3\xA9"}}, {}},
        {"a boundary inside a line is content", part("form-data; name=\"a\"", "a--" + B + "--\r\n-" + B) + kEnd, true,
         {{"a", "a--" + B + "--\r\n-" + B}}, {}},
        {"no parts at all", kEnd, true, {}, {}},
        {"field text with NUL", part("form-data; name=\"a\"", "x\0y"s) + kEnd, false, {}, {}},
        {"field text not UTF-8", part("form-data; name=\"a\"", "\xC3") + kEnd, false, {}, {}},
        {"file bytes need not be text", part("form-data; name=\"a\"; filename=\"f\"", "\xC3\0"s) + kEnd, true, {},
         {{"a", "f", "", "\xC3\0"s}}},
        {"no final delimiter", part("form-data; name=\"a\"", "1"), false, {}, {}},
        {"cut off inside a part", "--" + B + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n12", false, {}, {}},
        {"no delimiter at all", "just bytes", false, {}, {}},
        {"another boundary", "--other\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--other--", false, {}, {}},
        {"part without disposition", "--" + B + "\r\nContent-Type: text/plain\r\n\r\n1\r\n" + kEnd, false, {}, {}},
        {"disposition that is not form-data", part("attachment; name=\"a\"", "1") + kEnd, false, {}, {}},
        {"part without a name", part("form-data; filename=\"f\"", "1") + kEnd, false, {}, {}},
        {"empty name", part("form-data; name=\"\"", "1") + kEnd, false, {}, {}},
        {"unclosed quote", part("form-data; name=\"a", "1") + kEnd, false, {}, {}},
        {"two dispositions", "--" + B + "\r\nContent-Disposition: form-data; name=\"a\"\r\nContent-Disposition: form-data; "
                             "name=\"b\"\r\n\r\n1\r\n" + kEnd, false, {}, {}},
        {"header line without colon", "--" + B + "\r\nContent-Disposition: form-data; name=\"a\"\r\nbroken\r\n\r\n1\r\n" + kEnd,
         false, {}, {}},
        {"headers without the blank line", "--" + B + "\r\nContent-Disposition: form-data; name=\"a\"\r\n" + kEnd, false,
         {}, {}},
        {"delimiter line with bytes after it", "--" + B + "x\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" + kEnd,
         false, {}, {}},
        {"bare LF framing", "--" + B + "\nContent-Disposition: form-data; name=\"a\"\n\n1\n--" + B + "--\n", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseMultipart(B, c.body);
        // A mismatch ends the whole test here, since the lines below read through the optional.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (!parsed) continue;
        EXPECT_EQ(parsed->fields, c.fields);
        // Checked before the loop so that i is a valid index in both lists.
        ASSERT_EQ(parsed->files.size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(parsed->files[i].field, c.files[i].field);
            EXPECT_EQ(parsed->files[i].fileName, c.files[i].fileName);
            EXPECT_EQ(parsed->files[i].contentType, c.files[i].contentType);
            // The expected string knows its length, so in "bin\0ary" the letters behind the NUL
            // must arrive too.
            EXPECT_EQ(parsed->files[i].bytes, c.files[i].bytes);
        }
    }
}

TEST(Multipart, BoundaryFromContentType) {
    // Parentheses are needed: with braces, 70 and 'b' would become a string of two characters.
    const std::string seventy(70, 'b');
    // An empty optional means the header gives no usable boundary. The length limit is tried on
    // both sides, with 70 characters accepted and 71 refused. Quotes allow a space or semicolon
    // inside, as in "a b;c", but not a space at the end.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"multipart/form-data; boundary=abc", "abc"},
        {"Multipart/Form-Data;boundary=\"a b;c\"", "a b;c"},
        {"multipart/form-data; charset=utf-8; boundary=----WebKit123", "----WebKit123"},
        {"multipart/form-data; boundary=" + seventy, seventy},
        {"multipart/form-data; boundary=" + seventy + "b", std::nullopt},
        {"multipart/form-data; boundary=\"\"", std::nullopt},
        {"multipart/form-data; boundary=\"ends \"", std::nullopt},
        {"multipart/form-data", std::nullopt},
        {"multipart/mixed; boundary=abc", std::nullopt},
        {"application/x-www-form-urlencoded", std::nullopt},
    };
    // The header text is printed on failure, and the remaining cases still run.
    for (const auto& [type, boundary] : cases) EXPECT_EQ(multipartBoundary(type), boundary) << type;
}

}  // namespace
}  // namespace kampus::test
