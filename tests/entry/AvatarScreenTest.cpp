/*
 * Tests the avatar manager on the small fixture, calling its methods directly instead of clicking
 * widgets. A look goes from the stored text to the model of its gender, is read back from the
 * shown model into the record, and is stored as text on preview or enter. The session service must
 * exist before openScreen when a test needs one, because the first frame loads the avatar and
 * fills the name tag. Entering as an account also sends the look to the API, which a local fake
 * server plays here.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"
#include "tests/entry/AvatarScreenFixture.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"

namespace kampus {
namespace {

namespace BodyShape = kit::BodyShape;
using test::AvatarScreen;
using test::defaultAvatar;

constexpr double kFrame = 1.0 / 60;

TEST(AvatarScreenLook, EachBodyTakesItsOwnShapeWeightsFromTheRecord) {
    struct Case {
        const char* name;
        const char* look;
        bool female;
        // The weights expected in the edited model. slot1 is slimness for the female body and
        // muscle for the male, slot2 is breast or thin.
        float fat, slot1, slot2;
    };
    // The first two looks also carry the other body's weights, which must not leak in: female slot
    // 1 gets Slimness 0.6, not Muscle 0.9. The last look leaves out Fat and Breast, so they come
    // from the default record as 0.5 and 0.
    const Case cases[] = {
        {"female: slimness and breast", R"({"Gender":1,"Fat":0.2,"Muscle":0.9,"Thin":0.8,"Slimness":0.6,"Breast":0.4})",
         true, 0.2f, 0.6f, 0.4f},
        {"male: muscle and thin", R"({"Gender":0,"Fat":0.1,"Muscle":0.7,"Thin":0.3,"Slimness":0.9,"Breast":0.9})", false,
         0.1f, 0.7f, 0.3f},
        {"any gender but 0 is female", R"({"Gender":5,"Slimness":0.5})", true, 0.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarScreen s;
        s.makeSession(true);
        s.engine.prefs().SetString("PlayerAvatarDataGuest", c.look);
        s.openScreen();
        kit::CharacterModel& edited = c.female ? s.female() : s.male();
        kit::CharacterModel& other = c.female ? s.male() : s.female();
        EXPECT_EQ(s.manager->curent, &edited);
        EXPECT_EQ(s.femaleObj->activeSelf(), c.female);
        EXPECT_EQ(s.maleObj->activeSelf(), !c.female);
        EXPECT_FLOAT_EQ(edited.bodyShape(BodyShape::Fat), c.fat);
        EXPECT_FLOAT_EQ(edited.bodyShape(1), c.slot1);
        EXPECT_FLOAT_EQ(edited.bodyShape(2), c.slot2);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(other.bodyShape(slot), 0) << "the hidden body is left alone";
    }
}

TEST(AvatarScreenLook, SwitchingGenderKeepsEachBodysOwnLook) {
    AvatarScreen s;
    s.makeSession(true);
    s.openScreen();

    s.manager->NextPrevGender();
    // The frame reads the newly shown model into the record. The female model was never dressed,
    // so Shirt goes from the default's 3 to 0.
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.manager->data.Gender, 1);
    EXPECT_EQ(s.manager->curent, &s.female());
    EXPECT_TRUE(s.femaleObj->activeSelf());
    EXPECT_FALSE(s.maleObj->activeSelf());
    EXPECT_EQ(s.manager->data.Shirt, 0) << "the female model shows its own look, not the record";
    EXPECT_EQ(s.manager->data.Fat, 0);

    // Set on the model, not on the record: the model holds the look, and the record takes it over
    // in the next frame.
    s.female().SetHair(5);
    s.female().SetBodyShape(BodyShape::Slimness, 0.6f);
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.manager->data.Hair, 5);
    EXPECT_FLOAT_EQ(s.manager->data.Slimness, 0.6f);

    s.manager->NextPrevGender();
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.manager->data.Gender, 0);
    // The male look survived in its own model: Hair is 2 again, not the 5 given to the female
    // model.
    EXPECT_EQ(s.manager->data.Hair, defaultAvatar().Hair);
    EXPECT_EQ(s.manager->data.Shirt, defaultAvatar().Shirt);
    EXPECT_FLOAT_EQ(s.manager->data.Muscle, defaultAvatar().Muscle);
    EXPECT_EQ(s.manager->data.Slimness, 0) << "the male model has no slimness";

    // Enter in the same frame as the switch: the stored look is the female model's.
    s.manager->NextPrevGender();
    // No frame has run since the switch, so the record could still hold the male look with Hair 2
    // and Shirt 3. Finding Hair 5 and Shirt 0 in the stored text shows that entering reads the
    // shown model itself.
    s.manager->EnterKavaloka();
    const auto entered = AvatarScreen::decoded(s.stored("PlayerAvatarData"));
    EXPECT_EQ(entered.Gender, 1);
    EXPECT_EQ(entered.Hair, 5);
    EXPECT_FLOAT_EQ(entered.Slimness, 0.6f);
    EXPECT_EQ(entered.Shirt, 0);
    EXPECT_EQ(entered.Muscle, 0);
    EXPECT_EQ(s.stored("PlayerAvatarDataGuest"), s.stored("PlayerAvatarData"));
}

TEST(AvatarScreenPreview, PreviewStoresTheLookAndSwapsTheButtons) {
    AvatarScreen s;
    s.makeSession(true);
    s.openScreen();
    s.male().SetHair(4);  // changed in the same frame as the click

    // Hair was changed after the last frame, so the stored 4 shows that the preview reads the
    // model before it stores.
    s.manager->ShowPreview();
    EXPECT_EQ(AvatarScreen::decoded(s.stored("PlayerAvatarData")).Hair, 4);
    // No frame runs between preview and back, so the first trigger is still pending when the
    // second is added. That is why the later check expects both, in this order.
    for (Animator* a : s.manager->animationUI) EXPECT_EQ(a->pendingTriggers(), std::vector<std::string>{"BeginAnim"});
    EXPECT_FALSE(s.manager->PreviewButton[0]->activeSelf());
    EXPECT_TRUE(s.manager->EnterButton[0]->activeSelf());
    EXPECT_EQ(s.stored("PlayerAvatarDataGuest"), "<absent>") << "only entering keeps a guest's look";

    s.manager->BackFromPreview();
    for (Animator* a : s.manager->animationUI)
        EXPECT_EQ(a->pendingTriggers(), (std::vector<std::string>{"BeginAnim", "Back"}));
    EXPECT_TRUE(s.manager->PreviewButton[0]->activeSelf());
    EXPECT_FALSE(s.manager->EnterButton[0]->activeSelf());
}

TEST(AvatarScreenFlow, BackToMenuMarksTheReturnAndLoadsTheMenu) {
    // Declared before the screen so that it outlives the screen's engine. The real builder comes
    // back only after the engine is gone.
    test::StubScene menu("Menu Utama");
    AvatarScreen s;
    s.makeSession(false);
    s.openScreen();
    s.manager->BackToMenu();
    EXPECT_EQ(s.engine.prefs().GetInt("avatomenu", 0), 1);
    // BackToMenu writes the mark at once, while the menu becomes the active scene in the next
    // frame.
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.engine.scenes().activeSceneName(), "Menu Utama");
    EXPECT_NE(s.engine.Find("Stub Menu Utama"), nullptr);
    // The old screen's objects must be gone, while the session service, created beside them,
    // stays.
    EXPECT_EQ(s.engine.Find("Manager"), nullptr);
    EXPECT_TRUE(AuthManager::instance) << "the session service survives";
}

TEST(AvatarScreenFlow, EnteringStoresTheLookAndOnlyAnAccountSavesItThroughTheApi) {
    test::StubScene loader("LoaderScene");
    for (bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "account");
        // A new server for each case, so the request count starts at 0.
        test::FakeHttpServer api(200, R"({"result":"success","message":"Avatar saved"})");
        AvatarScreen s;
        s.makeSession(guest, api.root());
        s.engine.prefs().SetString("token", guest ? "" : "token-of-sari");
        s.openScreen();
        s.male().SetElement(kit::ClothingPart::Hat, 2);
        s.engine.Frame(kFrame);
        // Taken after a frame, so the record already has hat 2. Entering must then store exactly
        // this text.
        const std::string look = record::encode(s.manager->data);

        s.manager->EnterKavaloka();
        EXPECT_EQ(s.stored("PlayerAvatarData"), look);
        EXPECT_EQ(AvatarScreen::decoded(look).Hat, 2);
        EXPECT_EQ(s.stored("PlayerAvatarDataGuest"), guest ? look : "<absent>");
        EXPECT_EQ(s.stored("targetScene"), "Buanamain");
        auto& http = s.engine.service<HttpClient>();
        // Checked before the next frame: the account's save is already under way when the scene
        // changes.
        EXPECT_EQ(http.inFlight(), guest ? 0u : 1u);

        s.engine.Frame(kFrame);
        EXPECT_EQ(s.engine.scenes().activeSceneName(), "LoaderScene");
        if (guest) {
            // The condition is never true, so the pump runs to its limit of 50 and gives an
            // unwanted request the chance to arrive before the count is checked.
            test::pumpUntil(s.engine, [] { return false; }, 50);
            EXPECT_EQ(api.requests(), 0);
        } else {
            // The screen that started the save is gone by now. The request must still reach the
            // server and finish.
            EXPECT_TRUE(test::pumpUntil(s.engine, [&] { return api.requests() == 1 && http.inFlight() == 0; }));
        }
    }
}

TEST(AvatarScreenName, TheNameTagShowsTheGuestNameOrTheAccountsFullName) {
    struct Case {
        const char* name;
        bool session, guest;
        const char* expected;
    };
    const Case cases[] = {
        {"guest", true, true, "Guest 4711"},
        {"account", true, false, "Sari Dewi"},
        {"no session service: nobody is logged in", false, false, "Guest 4711"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarScreen s;
        s.engine.prefs().SetString("player_name", "Guest 4711");
        // The full name is set for the guest too, so the guest case shows that the login state
        // decides which name appears, not whether a full name exists. It has to be set before
        // openScreen, which fills the tag.
        if (c.session) s.makeSession(c.guest).fullname = "Sari Dewi";
        s.openScreen();
        EXPECT_EQ(s.manager->nameTag->text, c.expected);
    }
}

}  // namespace
}  // namespace kampus
