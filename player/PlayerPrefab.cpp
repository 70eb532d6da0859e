#include "player/PlayerPrefab.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/kit/CharacterModel.h"
#include "platform/net/NetworkAnimator.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerAvatar.h"
#include "player/PlayerBodyPose.h"
#include "player/PlayerControlsPrefab.h"
#include "player/PlayerLoadPossitionHelper.h"
#include "player/PlayerRaycast.h"
#include "player/PlayerStat.h"

namespace kampus {
namespace {

constexpr float kEyeHeight = 1.6f;
// Just in front of the face, so the first-person view never shows the inside of the own head.
constexpr float kEyeForward = 0.18f;
// The name tag stands on a point just over the tallest head (1.8 m at most 15 % taller), so it
// never covers a face however close.
constexpr float kNameTagHeight = 2.15f;
// Reference pixels per metre, and the tag's size limits: at 10 m the name is about 16 px high in a
// 1280 x 720 window; farther it stays at 15 px, closer it grows to at most 26 px.
constexpr float kNameTagPixelsPerUnit = 100;
constexpr float kNameTagMinScale = 0.6f;
constexpr float kNameTagMaxScale = 1.0f;

// Wired here rather than found at Awake: the body that is not worn stays inactive and never wakes,
// yet emotes are set on both bodies.
net::NetworkAnimator& animateBody(GameObject& body) {
    auto& animator = body.AddComponent<Animator>();
    auto& network = body.AddComponent<net::NetworkAnimator>();
    network.animator = &animator;
    // The emotes (PlayerStat), then the movement (PlayerCharacterController).
    network.parameters = {"Wave", "Point", "Dance", "Walk", "Run", "Sit", "Jump"};
    if (auto* model = body.GetComponent<kit::CharacterModel>()) {
        auto& pose = body.AddComponent<PlayerBodyPose>();
        pose.animator = &animator;
        pose.model = model;
    }
    return network;
}

ui::Text& buildNameTag(GameObject& root, ui::Canvas*& canvasOut) {
    GameObject& tag = root.AddChild("NameTag");
    tag.localPosition = {0, kNameTagHeight, 0};
    auto& canvas = tag.AddComponent<ui::Canvas>();
    canvas.worldSpace = true;
    canvas.worldPixelsPerUnit = kNameTagPixelsPerUnit;
    canvas.minWorldScale = kNameTagMinScale;
    canvas.maxWorldScale = kNameTagMaxScale;
    canvas.rect = {0, 0, 320, 48, ui::Anchor::Bottom};
    auto& text = tag.AddChild("Name").AddComponent<ui::Text>();
    text.rect = {0, 0, 0, 0, ui::Anchor::Stretch};  // fills the tag (Stretch takes insets)
    text.fontSize = 26;
    text.align = ui::TextAlign::Center;
    text.richText = false;  // names are typed by users
    text.wrap = false;
    canvasOut = &canvas;
    return text;
}

GameObject& makeBody(GameObject& root, kit::BodyKind kind, const std::string& name, PlayerBodies bodies) {
    if (bodies == PlayerBodies::Bare) return root.AddChild(name);
    return kit::BuildCharacter(root, kind, name);
}

}  // namespace

GameObject& PlayerPrefab(Engine& engine, PlayerBodies bodies) {
    GameObject& root = engine.CreateObject("Player");
    root.tag = "Player";
    root.AddComponent<net::NetworkObject>();
    root.AddComponent<net::NetworkTransform>().authority = net::TransformAuthority::Owner;
    auto& stat = root.AddComponent<PlayerStat>();
    auto& avatar = root.AddComponent<PlayerAvatar>();

    GameObject& male = makeBody(root, kit::BodyKind::Male, "Male", bodies);
    GameObject& female = makeBody(root, kit::BodyKind::Female, "Female", bodies);
    stat._animator = {&animateBody(male), &animateBody(female)};
    female.SetActive(false);
    avatar.male = male.GetComponent<kit::CharacterModel>();
    avatar.female = female.GetComponent<kit::CharacterModel>();
    avatar.curent = avatar.male;
    avatar.maleObj = &male;
    avatar.femaleObj = &female;

    GameObject& rig = root.AddChild("CameraRig");
    rig.localPosition = {0, kEyeHeight, 0};
    GameObject& eye = rig.AddChild("Camera");
    eye.localPosition = {0, 0, kEyeForward};
    eye.AddComponent<Camera>().depth = 1;
    rig.SetActive(false);

    stat._textName = &buildNameTag(root, stat._canvas);
    stat.ownerOnlyParts = {&rig};

    AddPlayerControls(root, {male.GetComponent<Animator>(), female.GetComponent<Animator>()}, stat._animator, rig);

    // Looking at usable objects, and the return to where the player last left this scene. The
    // body's layer keeps the look-at ray from meeting players' bodies (the own one it starts in,
    // or somebody standing in front of a lift button).
    root.layer = PlayerRaycast::kPlayerLayer;
    auto& raycast = root.AddComponent<PlayerRaycast>();
    raycast._FpsCamera = eye.GetComponent<Camera>();
    raycast.SetEnabled(false);  // the owning client switches it on
    root.AddComponent<PlayerLoadPossitionHelper>();
    return root;
}

}  // namespace kampus
