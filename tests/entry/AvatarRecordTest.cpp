/*
 * Checks the text form of the avatar record, and what the avatar screen makes of a stored text
 * when it opens. The text tests decode over a copy of the default record and encode the result, so
 * a member missing from the text comes out with its default value. The screen tests put the text
 * in place before openScreen, because the screen loads the avatar in its first frame. They then
 * compare the text stored by the preview, or the record and the models after a fallback.
 */
#include <gtest/gtest.h>

#include "tests/entry/AvatarScreenFixture.h"

namespace kampus {
namespace {

using protocol::PlayerAvatarData;
using test::defaultAvatar;

// The default record's text, with a few members replaced.
std::string defaultWith(void (*change)(PlayerAvatarData&)) {
    // The change is a plain function pointer, so cases can only pass lambdas without captures.
    // Setting Hair to 4, for example, gives the default's text with that one value replaced.
    PlayerAvatarData d = defaultAvatar();
    change(d);
    return record::encode(d);
}

TEST(AvatarRecordText, DecodingOverTheDefaultAndEncodingAgainGivesTheSameText) {
    struct Case {
        const char* name;
        std::string stored;
        std::string expected;
    };
    const std::string full =
        R"({"Head":2,"Hair":5,"Hat":1,"Accessory":2,"Shirt":4,"Pants":3,"Shoes":2,"SkinColor":3,"Height":-0.5,)"
        R"("Fat":0.25,"Muscle":0.0,"Thin":0.0,"Slimness":0.75,"Breast":0.3,"Gender":1})";
    // The first two cases spell out the expected text, which fixes member order and number format:
    // 0.0 keeps its decimal and 0.3 must come back as 0.3. The other cases build theirs with
    // encode and so only check which values were taken over.
    const Case cases[] = {
        {"complete record", full, full},
        {"default record", record::encode(defaultAvatar()),
         R"({"Head":1,"Hair":2,"Hat":0,"Accessory":1,"Shirt":3,"Pants":0,"Shoes":1,"SkinColor":0,"Height":0.25,)"
         R"("Fat":0.5,"Muscle":0.25,"Thin":0.0,"Slimness":0.0,"Breast":0.0,"Gender":0})"},
        {"missing members keep the defaults", R"({"Hair":4,"Gender":1})", defaultWith([](PlayerAvatarData& d) {
             d.Hair = 4;
             d.Gender = 1;
         })},
        {"unknown members are ignored", R"({"Hat":2,"Colour":"red","Wings":[1,2]})",
         defaultWith([](PlayerAvatarData& d) { d.Hat = 2; })},
        {"members in another order come back in record order", R"({"Gender":1,"Breast":0.5,"Head":0})",
         defaultWith([](PlayerAvatarData& d) {
             d.Gender = 1;
             d.Breast = 0.5f;
             d.Head = 0;
         })},
        {"empty object", "{}", record::encode(defaultAvatar())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh default for each case, because decodeOver writes into the record it is given and
        // one case's values would show up in the next.
        PlayerAvatarData d = defaultAvatar();
        ASSERT_TRUE(record::decodeOver(c.stored, d));
        EXPECT_EQ(record::encode(d), c.expected);
    }
}

TEST(AvatarRecordText, UnreadableTextLeavesTheRecordAsItWas) {
    // Each text fails in its own way: empty, not JSON, a string where a number belongs, an array
    // instead of an object, and 1.5e12, which is far above the largest 32-bit integer.
    for (const char* bad : {"", "not json", R"({"Hair":"long"})", "[1,2]", R"({"Head":1.5e12})"}) {
        PlayerAvatarData d = defaultAvatar();
        EXPECT_FALSE(record::decodeOver(bad, d)) << bad;
        // The whole record is compared, so a refusal that had already changed a member fails here.
        EXPECT_EQ(d, defaultAvatar()) << bad;
    }
}

TEST(AvatarOpening, AStoredLookOpensAndIsStoredBackUnchanged) {
    // A look both ways agree on: the female model reads back no male-only weights, and the skin is
    // dressed like every other part, so it comes back as stored.
    const std::string look =
        R"({"Head":2,"Hair":5,"Hat":1,"Accessory":2,"Shirt":4,"Pants":3,"Shoes":2,"SkinColor":3,"Height":-0.5,)"
        R"("Fat":0.25,"Muscle":0.0,"Thin":0.0,"Slimness":0.75,"Breast":0.3,"Gender":1})";
    test::AvatarScreen s;
    s.makeSession(true);
    s.engine.prefs().SetString("PlayerAvatarDataGuest", look);
    s.openScreen();
    s.engine.Frame(1.0 / 60);
    // ShowPreview is what writes PlayerAvatarData. The comparison is on the text itself, so a
    // weight lost in the model or a change of number format would fail it.
    s.manager->ShowPreview();
    EXPECT_EQ(s.stored("PlayerAvatarData"), look);
}

struct Fallback {
    bool guest;
    const char* text;  // null: nothing stored
};

TEST(AvatarOpening, UnusableStoredLooksOpenTheDefault) {
    for (const Fallback& c : {Fallback{true, nullptr}, Fallback{true, ""}, Fallback{true, "{broken"},
                              Fallback{false, nullptr}, Fallback{false, R"({"Shirt":"red"})"}}) {
        SCOPED_TRACE(testing::Message() << (c.guest ? "guest: " : "account: ") << (c.text ? c.text : "(nothing)"));
        test::AvatarScreen s;
        s.makeSession(c.guest);
        if (c.guest && c.text) s.engine.prefs().SetString("PlayerAvatarDataGuest", c.text);
        // A guest's look comes from the preferences, an account's from the session service.
        // avatar_data is a string, so for an account "nothing stored" is the empty text.
        if (!c.guest) s.auth->avatar_data = c.text ? c.text : "";
        s.openScreen();
        EXPECT_EQ(s.manager->data, defaultAvatar());
        // Comparing the record is not enough, since openScreen already puts the default into
        // manager->data. Hair index 2 on the male model shows that the look was really applied.
        EXPECT_EQ(s.male().hairIndex(), defaultAvatar().Hair) << "the default is applied to the model";
        EXPECT_TRUE(s.maleObj->activeSelf());
        EXPECT_FALSE(s.femaleObj->activeSelf());
    }
}

}  // namespace
}  // namespace kampus
