/*
 * Pins down the exact text encodeForm makes of a list of pairs, without a server. Names and values
 * are escaped byte by byte except for letters, digits and "-._~", and pairs keep the caller's
 * order, repeats and empty parts.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpTypes.h"

namespace kampus {
namespace {

struct EncodingCase {
    const char* name;
    Form form;
    std::string expected;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class FormEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FormEncoding, EncodesAsTheApiDecodesIt) { EXPECT_EQ(encodeForm(GetParam().form), GetParam().expected); }

// A space becomes %20 and a literal plus %2B, so the two cannot be confused. The UTF-8 row escapes
// each byte: C3 A9 gives %C3%A9. The line-break row passes its length, 6, because a plain literal
// would end at the NUL and lose the "c".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormEncoding,
    ::testing::Values(
        EncodingCase{"empty_form", {}, ""},
        EncodingCase{"one_pair", {{"email", "a"}}, "email=a"},
        EncodingCase{"unreserved_kept", {{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
        EncodingCase{"space_is_percent_20", {{"full name", "two words"}}, "full%20name=two%20words"},
        EncodingCase{"separators_escaped", {{"k", "&=+%"}}, "k=%26%3D%2B%25"},
        EncodingCase{"other_reserved_escaped", {{"k", "/?#[]@!$'()*,;:"}},
                     "k=%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
        EncodingCase{"utf8_bytes_uppercase_hex", {{"nama", "\xC3\xA9\xE5\x90\x8D"}}, "nama=%C3%A9%E5%90%8D"},
        EncodingCase{"line_breaks_and_nul", {{"k", std::string("a\r\nb\0c", 6)}}, "k=a%0D%0Ab%00c"},
        EncodingCase{"empty_value_kept", {{"token", ""}, {"id", "7"}}, "token=&id=7"},
        EncodingCase{"empty_name_kept", {{"", "v"}}, "=v"},
        EncodingCase{"empty_pair_first", {{"", ""}, {"a", "b"}}, "=&a=b"},
        EncodingCase{"callers_order_kept", {{"z", "1"}, {"a", "2"}, {"z", "3"}}, "z=1&a=2&z=3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus
