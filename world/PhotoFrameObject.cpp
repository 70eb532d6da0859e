/*
 * At start the picture's details fill the labels, choose the tooltip and select one child as the
 * visible frame. An empty creator is what marks a picture as uncredited, even if it has a title.
 * Opening later passes the same details to the detail panel.
 */
#include "world/PhotoFrameObject.h"

#include "core/GameManager.h"
#include "player/UIClickable3D.h"
#include "world/FrameDetailManager.h"

namespace kampus {
namespace {

constexpr const char* kPlainTooltip = "Klik Untuk Interaksi";
constexpr std::size_t kFrameShapes = 4;  // one child per ImageOrientation, in its order

// The label's container, or the text itself when it hangs straight on the frame.
void hideContainer(MeshRenderer* label, const GameObject& frame) {
    if (!label) return;
    GameObject& text = label->gameObject();
    // When the text hangs straight on the frame, its parent is the frame itself; hiding that would
    // hide the picture too.
    GameObject* container = text.parent();
    (container && container != &frame ? *container : text).SetActive(false);
}

}  // namespace

void PhotoFrameObject::Start() {
    GameObject& self = gameObject();
    if (titleText) titleText->text = imageDetail.title;
    if (creatorText) creatorText->text = imageDetail.creator;
    // Hides every shape before one is shown; the second bound covers frames with fewer than four
    // children.
    for (std::size_t i = 0; i < kFrameShapes && i < self.childCount(); ++i) self.child(i).SetActive(false);

    auto* clickable = self.GetComponent<UIClickable3D>();
    if (imageDetail.creator.empty()) {
        hideContainer(titleText, self);
        hideContainer(creatorText, self);
        if (clickable) clickable->InteractToolip = kPlainTooltip;
    } else if (clickable) {
        clickable->InteractToolip = imageDetail.title + "<br>" + imageDetail.creator;
    }

    const std::size_t shape = std::size_t(imageDetail.image_orientation);
    // The orientation serves as a child index: value 2 needs at least three children, otherwise no
    // shape is shown.
    if (shape >= self.childCount()) return;
    GameObject& frame = self.child(shape);
    frame.SetActive(true);
    if (frame.childCount() > 0) targetRenderer = frame.child(0).GetComponent<MeshRenderer>();
    if (targetRenderer) targetRenderer->texture = imageDetail.image;
}

void PhotoFrameObject::OpenFrameDetailPanel() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    if (auto* panel = engine().FindObjectOfType<FrameDetailManager>(true)) panel->OpenPanel(imageDetail);
}

}  // namespace kampus
