// Framed pictures and the detail panel: the frame's tooltip and label, which layout a picture opens
// in, the zoom, and the controls taken and given back; the student-work frame's window.
#include <gtest/gtest.h>

#include "player/UIClickable3D.h"
#include "scenes/prefabs/FrameDetailPanelPrefab.h"
#include "scenes/prefabs/PictureFramePrefabs.h"
#include "tests/frames/FrameScene.h"

namespace kampus::test {
namespace {

// Hangs a framed picture in a small scene, interacts with it and checks what the shared detail
// panel shows. The fixture builds the panel first; most tests then go through hang() and use(),
// while the banner test calls the manager directly. Results are read back from the manager (open
// flag, active layout and variant, selected image) and from the game state, whose control flag
// must be set while a panel is open and cleared on closing. The student-work test has its own
// scene and window and does not use the panel.
class FrameDetail : public ::testing::Test {
protected:
    FrameDetail() {
        panel = scenes::FrameDetailPanelPrefab(*scene.canvas);
        scene.engine.FlushPending();
    }
    // Steps one frame before returning, so a test can read the tooltip, label and frame shape
    // straight away. The reference is to a component inside the scene, so it is valid only while
    // the fixture lives.
    PhotoFrameObject& hang(const imageInfo& detail) {
        PhotoFrameObject& frame = scenes::PhotoFramePrefab(scene.engine, "Foto", detail, {0, 1.5f, 0}, 0);
        scene.frame();
        return frame;
    }
    // Goes through the frame's clickable instead of calling the manager, so the tests also cover
    // the wiring from the interaction to the panel.
    void use(PhotoFrameObject& frame) {
        frame.gameObject().GetComponent<UIClickable3D>()->Interact();
        scene.frame();
    }
    FrameDetailManager& manager() { return *panel.manager; }

    // Declared before the panel view so that it is destroyed after it: the view points at objects
    // that live in this scene's engine.
    FrameScene scene;
    scenes::FrameDetailPanelView panel;
};

// Has a creator, which selects the credits layout, and a portrait shape, which selects child 1 of
// the frame and variant 1 of the layout.
const imageInfo kCredited{"Gedung Rektorat", "Sari Wulandari", "Pagi di halaman kampus.",
                          ImageOrientation::portait, "pictures/rektorat"};
// The empty creator selects the plain layout; the landscape shape selects index 0 for both the
// frame child and the variant.
const imageInfo kUncredited{"Taman", "", "", ImageOrientation::landscape, "pictures/taman"};

TEST_F(FrameDetail, FrameWithoutCreatorInvitesPlainlyAndOpensThePlainLayout) {
    PhotoFrameObject& frame = hang(kUncredited);
    EXPECT_EQ(frame.gameObject().GetComponent<UIClickable3D>()->InteractToolip, "Klik Untuk Interaksi");
    // The parent is checked, not the text object itself, because the whole label is switched off
    // as one.
    EXPECT_FALSE(frame.titleText->gameObject().parent()->activeSelf()) << "no label without credits";
    ASSERT_NE(frame.targetRenderer, nullptr);
    EXPECT_EQ(frame.targetRenderer->texture, "pictures/taman");
    EXPECT_TRUE(frame.gameObject().child(0).activeSelf()) << "the landscape frame shape";
    EXPECT_FALSE(frame.gameObject().child(1).activeSelf());

    use(frame);
    EXPECT_TRUE(manager().isOpen);
    EXPECT_TRUE(manager().plainLayout->activeSelf());
    EXPECT_FALSE(manager().creditsLayout->activeSelf());
    EXPECT_TRUE(manager().plainVariants[0].root->activeSelf());
    // Compares pointers: the selected image must be the very element of the active variant, since
    // the zoom acts on whatever is selected.
    EXPECT_EQ(manager().selectedImage, manager().plainVariants[0].image);
    EXPECT_EQ(manager().selectedImage->texture, "pictures/taman");
    EXPECT_FALSE(panel.link->gameObject().activeSelf());
    EXPECT_TRUE(scene.game->_playerDisableControl);
}

TEST_F(FrameDetail, FrameWithCreatorOpensTheCreditsLayoutOfItsShape) {
    PhotoFrameObject& frame = hang(kCredited);
    EXPECT_EQ(frame.gameObject().GetComponent<UIClickable3D>()->InteractToolip, "Gedung Rektorat<br>Sari Wulandari");
    EXPECT_EQ(frame.titleText->text, "Gedung Rektorat");
    EXPECT_EQ(frame.creatorText->text, "Sari Wulandari");
    EXPECT_TRUE(frame.titleText->gameObject().parent()->activeSelf());
    EXPECT_TRUE(frame.gameObject().child(1).activeSelf()) << "the portrait frame shape";

    use(frame);
    EXPECT_TRUE(manager().creditsLayout->activeSelf());
    EXPECT_FALSE(manager().plainLayout->activeSelf());
    // Exactly one of the four variants may be on. Portrait is index 1, so 0, 2 and 3 must be off;
    // the streamed index tells which one failed.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(manager().creditsVariants[i].root->activeSelf(), i == 1) << i;
    EXPECT_EQ(manager().selectedTitle->text, "Gedung Rektorat");
    EXPECT_EQ(manager().selectedImage->texture, "pictures/rektorat");
    // The description is put together from the creator and the picture's own text, with a break
    // between them.
    EXPECT_EQ(manager().desc->text, "Foto By : Sari Wulandari<br>Pagi di halaman kampus.");
}

TEST_F(FrameDetail, ZoomScalesTheShownPictureOnAllAxes) {
    use(hang(kCredited));
    // The slider value is used directly as the scale factor, so 2 gives a local scale of (2, 2,
    // 2).
    manager().selectedSlider->SetValue(2);
    scene.frame();
    const Vec3 scale = manager().selectedImage->gameObject().localScale;
    EXPECT_FLOAT_EQ(scale.x, 2);
    EXPECT_FLOAT_EQ(scale.y, 2);
    EXPECT_FLOAT_EQ(scale.z, 2);
}

TEST_F(FrameDetail, CloseHidesBothLayoutsAndGivesTheControlsBack) {
    use(hang(kCredited));
    // Checked first, because the flag being false at the end proves nothing unless opening had set
    // it.
    ASSERT_TRUE(scene.game->_playerDisableControl);
    ASSERT_TRUE(panel.closeCredits->Click());
    scene.frame();
    EXPECT_FALSE(manager().isOpen);
    EXPECT_FALSE(manager().creditsLayout->activeSelf());
    EXPECT_FALSE(manager().plainLayout->activeSelf());
    EXPECT_FALSE(scene.game->_playerDisableControl);
    // The count of open windows must return to zero along with the flag, so that one open and one
    // close balance out.
    EXPECT_EQ(scene.game->windowsCount, 0);
}

TEST_F(FrameDetail, BannerPanelShowsTheLinkButtonOnlyWithALink) {
    manager().OpenBannerPanel({"https://kampus.example/acara", ImageOrientation::portait, "banner/1"});
    EXPECT_TRUE(panel.link->gameObject().activeSelf());
    EXPECT_TRUE(manager().plainVariants[1].root->activeSelf());
    EXPECT_EQ(manager().selectedImage->texture, "banner/1");
    EXPECT_TRUE(scene.game->_playerDisableControl);
    // Banners open in the plain layout, so this is the close button that belongs to them.
    panel.closePlain->Click();

    manager().OpenBannerPanel({"", ImageOrientation::landscape, "banner/2"});
    EXPECT_FALSE(panel.link->gameObject().activeSelf());
    EXPECT_TRUE(manager().plainVariants[0].root->activeSelf());

    // A photograph opened after a banner shows no link.
    manager().OpenBannerPanel({"https://kampus.example/acara", ImageOrientation::landscape, "banner/1"});
    // The banner is deliberately left open here: OpenPanel itself has to hide the link, without
    // relying on a close in between.
    manager().OpenPanel(kUncredited);
    EXPECT_FALSE(panel.link->gameObject().activeSelf());
}

TEST(StudentWorkFrame, NamesTheStudentAndShowsTheWorkInItsWindow) {
    FrameScene scene;
    const scenes::PictureWindowView window = scenes::PictureWindowPrefab(*scene.canvas, "KaryaWindow", "", false);
    OgohFrameHelper& ogoh = scenes::OgohFramePrefab(scene.engine, "Karya", "Dewi Anggraini", "2201045",
                                                    "pictures/karya1", {0, 1.5f, 0}, 0, window);
    scene.frame();
    // The label carries name and number on two lines, while the tooltip below carries the name
    // alone.
    EXPECT_EQ(ogoh.textDetail->text, "Dewi Anggraini<br>2201045");
    EXPECT_EQ(ogoh.clickable3D->InteractToolip, "Dewi Anggraini");

    ogoh.clickable3D->Interact();
    // No frame is stepped after the interaction, so the window has to open, fill in and take the
    // controls within the call itself.
    EXPECT_TRUE(window.window->activeSelf());
    EXPECT_EQ(window.picture->texture, "pictures/karya1");
    EXPECT_EQ(window.title->text, "Dewi Anggraini<br>2201045");
    EXPECT_TRUE(scene.game->_playerDisableControl);

    window.close->Click();
    EXPECT_FALSE(window.window->activeSelf());
    EXPECT_FALSE(scene.game->_playerDisableControl);
}

}  // namespace
}  // namespace kampus::test
