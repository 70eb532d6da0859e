// Form decoding vectors: each input with the fields it gives, or its refusal next to a twin that is
// accepted one step inside the rule.
#include <gtest/gtest.h>

#include "api/http/Form.h"

namespace kampus::test {
namespace {

using api::Form;

struct FormCase {
    std::string body;
    bool ok;
    std::vector<std::pair<std::string, std::string>> expect;  // field -> value
};

TEST(Form, DecodesOrRefuses) {
    const FormCase cases[] = {
        {"", true, {{"email", ""}}},
        {"email=a%40b.c&password=p%26ss%3Dw", true, {{"email", "a@b.c"}, {"password", "p&ss=w"}}},
        {"name=Ni+Luh%20Putu", true, {{"name", "Ni Luh Putu"}}},
        {"a=1&&b=2&", true, {{"a", "1"}, {"b", "2"}}},
        {"flag&x=", true, {{"flag", ""}, {"x", ""}}},
        {"a=1=2", true, {{"a", "1=2"}}},
        {"a=first&a=second", true, {{"a", "first"}}},
        {"n=%C3%9Cmit", true, {{"n", "\xC3\x9Cmit"}}},
        {"n=%F0%9F%98%80", true, {{"n", "\xF0\x9F\x98\x80"}}},
        {"n=%25zz", true, {{"n", "%zz"}}},
        {"n=%zz", false, {}},
        {"n=%4", false, {}},
        {"n=%", false, {}},
        {"n=%41", true, {{"n", "A"}}},
        {"n=%00", false, {}},
        {"n=%01", true, {{"n", "\x01"}}},
        {"n=%C3", false, {}},                  // cut-off sequence
        {"n=%C0%AF", false, {}},               // overlong "/"
        {"n=%ED%A0%80", false, {}},            // surrogate
        {"n=%ED%9F%BF", true, {{"n", "\xED\x9F\xBF"}}},  // U+D7FF, just below the surrogates
        {"n=%F4%90%80%80", false, {}},         // above U+10FFFF
        {"n=%F4%8F%BF%BF", true, {{"n", "\xF4\x8F\xBF\xBF"}}},  // U+10FFFF
        {"%FF=1", false, {}},                  // names are checked too
        {std::string("n=\xC3\xA9"), true, {{"n", "\xC3\xA9"}}},  // raw UTF-8 bytes
        {std::string("n=\xFF"), false, {}},
    };
    for (const auto& c : cases) {
        const auto form = Form::parse(c.body);
        ASSERT_EQ(form.has_value(), c.ok) << c.body;
        for (const auto& [name, value] : c.expect) EXPECT_EQ(form->field(name), value) << c.body << " " << name;
    }
}

TEST(Form, MissingFieldIsEmpty) {
    const auto form = Form::parse("a=1");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->field("b"), "");
    EXPECT_EQ(form->field("A"), "") << "names are case-sensitive";
}

}  // namespace
}  // namespace kampus::test
