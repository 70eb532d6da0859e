// A field's limit keeps whole characters: text cut at the limit never ends in half a UTF-8 sequence.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

TEST(InputFieldLimit, TextIsCutBeforeACharacterNeverInsideOne) {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    auto& field = engine.CreateObject("Field").AddComponent<ui::InputField>();
    struct Case {
        int limit;
        std::string typed, kept;
    };
    const std::vector<Case> cases = {
        {5, "Sari Dewi", "Sari "},
        {5, "Dewi\xC3\xA9", "Dewi"},                     // é takes bytes 5 and 6
        {6, "Dewi\xC3\xA9", "Dewi\xC3\xA9"},             // exactly at the limit
        {4, "\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC"},  // two euro signs of three bytes each
        {2, "\xF0\x9F\x98\x80", ""},                      // one four-byte emoji
    };
    for (const Case& c : cases) {
        field.text.clear();
        field.characterLimit = c.limit;
        field.SetTextFromUser(c.typed);
        EXPECT_EQ(field.text, c.kept) << c.limit << " " << c.typed;
    }
}

}  // namespace
}  // namespace kampus
