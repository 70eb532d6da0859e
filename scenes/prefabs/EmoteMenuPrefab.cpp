/*
 * Splits the emote menu between a root object, which holds the logic and the animator, and the
 * HUD, which holds the widgets. The switch button calls RadialMenuUI::SwitchMenu, and the
 * RadialMenuPanel connects the animator to the ring and its three buttons. Those buttons go
 * straight to ButtonEmote and do not pass through the radial menu.
 */
#include "scenes/prefabs/EmoteMenuPrefab.h"

#include "platform/engine/Animator.h"
#include "player/RadialMenuPanel.h"
#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kRingRadius = 92;
constexpr float kBoxSize = 260;  // holds the ring and its buttons
constexpr float kButtonWidth = 96, kButtonHeight = 42;

}  // namespace

EmoteMenu EmoteMenuPrefab(Engine& engine, GameObject& hud) {
    auto& root = engine.CreateObject("EmoteMenu");
    auto& emotes = root.AddComponent<ButtonEmote>();
    auto& radial = root.AddComponent<RadialMenuUI>();
    auto& animator = root.AddComponent<Animator>();
    // This is the same animator that the RadialMenuPanel gets below. With two different ones, a
    // switch would not reach the ring.
    radial.toSwitch = {&animator};

    auto& box = MakePanel(hud, "EmoteMenu", {-16, 40, kBoxSize, kBoxSize, ui::Anchor::Right},
                          ui::Color::rgb(0x000000, 0.0f));
    // The box is invisible but covers 260 by 260 pixels, so it must let input through, or it would
    // swallow clicks between the buttons. The ring fills the same area and needs the same setting.
    box.blocksInput = false;
    auto& ring = MakePanel(box.gameObject(), "Ring", Fill(), ui::Color::rgb(0x000000, 0.0f));
    ring.blocksInput = false;
    // Every item is made at the centre with its name as its label. Spreading them out is left to
    // the RadialMenuPanel, which gets the items and the radius.
    auto item = [&](const char* name) -> ui::Button& {
        return MakeButton(ring.gameObject(), name, Centered(0, 0, kButtonWidth, kButtonHeight), name, style::kAccent);
    };
    auto& wave = item("Wave");
    auto& point = item("Point");
    auto& dance = item("Dance");
    OnClick(wave, emotes, &ButtonEmote::PlayWave);
    OnClick(point, emotes, &ButtonEmote::PlayPoint);
    OnClick(dance, emotes, &ButtonEmote::PlayDance);
    ring.gameObject().SetActive(false);  // closed at start
    // The switch is made after the ring, so that it draws over the buttons drawn back into the centre.
    auto& toggle = MakeButton(box.gameObject(), "EmoteSwitch", Centered(0, 0, kButtonWidth, kButtonHeight), "Emote (L)",
                              style::kQuiet);
    toggle.fontSize = 16;
    OnClick(toggle, radial, &RadialMenuUI::SwitchMenu);

    auto& play = root.AddComponent<RadialMenuPanel>();
    play.animator = &animator;
    play.panel = &ring.gameObject();
    play.items = {&wave, &point, &dance};
    play.radius = kRingRadius;
    return {emotes, radial, ring.gameObject(), toggle, wave, point, dance};
}

}  // namespace kampus::scenes
