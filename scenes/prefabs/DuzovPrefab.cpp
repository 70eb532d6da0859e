/*
 * Places standing characters and turns one of them into duzov, who can be used to start an
 * invitation. Using him runs MiniGameCheckAccount::Check, which has a speech for guests and one
 * for players with an account, both spoken through the shared dialogue box. Accepting with the
 * box's yes button then opens the mini-game or plays a third speech. The speeches are children of
 * duzov's root object, so they belong to him and not to the box.
 */
#include "scenes/prefabs/DuzovPrefab.h"

#include "entry/SetCustomAvatar.h"
#include "npc/PlayDialogSimple.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"

namespace kampus::scenes {
namespace {

constexpr const char* kMiniGameScene = "MiniGame1";
constexpr const char* kGuestSpeech =
    "Halo! Event ini hanya untuk pemain yang punya akun, karena skormu dicatat di papan peringkat. "
    "Masuk dengan akunmu dulu, lalu temui aku lagi ya!";
constexpr const char* kComingSoon = "Permainan segera hadir.";

MiniGameCheckAccount& buildInvitation(GameObject& duzov, DialogBox& box) {
    auto speech = [&](const std::string& name) -> PlayDialogSimple& {
        auto& s = duzov.AddChild(name).AddComponent<PlayDialogSimple>();
        s.dialogManager = &box.manager;
        return s;
    };
    auto& invitation = speech("Invitation");
    invitation.showOkCancle = true;
    auto& guest = speech("GuestSpeech");
    guest.dialog = kGuestSpeech;
    auto& comingSoon = speech("ComingSoon");
    comingSoon.dialog = kComingSoon;
    comingSoon.iscontinue = true;
    comingSoon.closedialogwhendone = true;
    box.yes.onClick.Subscribe([&invitation, &comingSoon] {
        // The scene is looked up at the moment of the click, so the answer depends on what is
        // registered then and not on what was registered when duzov was built.
        if (SceneRegistry::find(kMiniGameScene)) invitation.OpenSceneMinigame();
        else comingSoon.PlayDialog();
    }, invitation.lifetime());

    auto& check = duzov.AddComponent<MiniGameCheckAccount>();
    check.GuestDialog = &guest;
    check.OKDialog = &invitation;
    return check;
}

}  // namespace

kit::CharacterModel& SceneCharacter(Engine& engine, const std::string& name, Vec3 at, float yawDeg,
                                    kit::BodyKind kind, int shirt) {
    auto& root = engine.CreateObject(name);
    root.localPosition = at;
    root.localRotation = Quat::euler(0, yawDeg, 0);
    auto& body = kit::BuildCharacter(root, kind, "Body");
    auto& model = *body.GetComponent<kit::CharacterModel>();
    // The outfit component works on the model it is pointed at, so it is given the one found on
    // this same body.
    auto& outfit = body.AddComponent<SetCustomAvatar>();
    outfit.curent = &model;
    outfit.tsirt = shirt;
    return model;
}

Duzov DuzovPrefab(Engine& engine, DialogBox& box, Vec3 at, float yawDeg) {
    Duzov d;
    d.model = &SceneCharacter(engine, "duzov", at, yawDeg, kit::BodyKind::Male, 2);
    // The model sits on the "Body" child, one level below the object that was placed in the world.
    // Collider, clickable and speeches go on that outer object.
    GameObject& root = *d.model->gameObject().parent();
    d.invitation = &buildInvitation(root, box);
    // Solid where he stands, so the look-at ray finds him.
    auto& body = root.AddComponent<BoxCollider>();
    // A height of 1.8 centred at 0.9 spans 0 to 1.8, so the box starts at the object's origin, at
    // the feet.
    body.center = {0, 0.9f, 0};
    body.size = {0.6f, 1.8f, 0.6f};
    body.isStatic = true;  // placed once with the scene
    d.talk = &root.AddComponent<UIClickable3D>();
    d.talk->InteractToolip = kDuzovTooltip;
    MiniGameCheckAccount& invitation = *d.invitation;
    d.talk->_OnInteract.Subscribe([&invitation] { invitation.Check(); }, invitation.lifetime());
    return d;
}

}  // namespace kampus::scenes
