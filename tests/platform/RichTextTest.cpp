/*
 * Checks the small markup language of on-screen text, from tags to lines of styled spans.
 * parseRichText gives the lines with bold and colour per span, plainText gives the visible
 * characters, and escapeRichText prepares typed text so that it can sit inside markup without
 * acting as markup.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace kampus::ui {
namespace {

TEST(RichText, TagsOfTheScreens) {
    struct Case {
        const char* input;
        std::string plain;
        std::size_t lines;
    };
    // Only known tags with valid values vanish. A bad colour keeps its opening tag as text while
    // its closing tag still disappears, and empty input counts as one line.
    const Case cases[] = {
        {"Nama Lengkap Diganti Ke<br>Budi", "Nama Lengkap Diganti Ke\nBudi", 2},
        {"<color=green>Succesfull Register!</color>", "Succesfull Register!", 1},
        {"<b>Skor</b> 80", "Skor 80", 1},
        {"a < b and <unknown> stays", "a < b and <unknown> stays", 1},
        {"<color=#12ab34>x</color><color=nope>y</color>", "x<color=nope>y", 1},
        {"", "", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainText(c.input), c.plain) << c.input;
        EXPECT_EQ(parseRichText(c.input).size(), c.lines) << c.input;
    }
}

TEST(RichText, EscapedTextShowsAsTyped) {
    // The list includes text that tries to close the escape itself, in lower and upper case, and a
    // line break tag that must not split the line.
    for (const char* typed : {"Budi", "<b>Budi</b>", "<color=red>Merah</color>", "a<br>b", "<noparse>x",
                              "</noparse><b>lolos</b>", "x</noparse></noparse>y", "</NOPARSE><b>z", "", "<", ">"}) {
        const std::string shown = plainText("Nama: " + escapeRichText(typed) + " <b>ok</b>");
        EXPECT_EQ(shown, std::string("Nama: ") + typed + " ok") << typed;
        const auto lines = parseRichText("<b>" + escapeRichText(typed) + "</b>");
        ASSERT_EQ(lines.size(), 1u) << typed;
        for (const auto& span : lines[0]) EXPECT_TRUE(span.bold) << typed << ": the tags around it still apply";
    }
    // Without a closing tag, noparse reaches to the end of the text.
    EXPECT_EQ(plainText("<noparse><b>unclosed"), "<b>unclosed");
}

TEST(RichText, SpansCarryBoldAndColour) {
    // A span ends wherever the style changes: "a" is bold, "b" is bold and red, and "c" is plain.
    auto lines = parseRichText("<b>a<color=red>b</color></b>c");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_TRUE(lines[0][0].bold);
    EXPECT_FALSE(lines[0][0].color.has_value());
    EXPECT_TRUE(lines[0][1].bold);
    ASSERT_TRUE(lines[0][1].color.has_value());
    EXPECT_EQ(*lines[0][1].color, Color::rgb(0xff0000));
    EXPECT_FALSE(lines[0][2].bold);
}

}  // namespace
}  // namespace kampus::ui
