/*
 * Moves the player's look between a stored text, the record `data` and the visible model.
 * LoadAvatar decodes the text into `data` and AplyAvatar dresses the model from it; on the way out
 * mirrorModel reads the model back into `data`, which is encoded and stored. Guests keep their
 * look in the device preferences, logged-in players in their account. `curent` is the model for
 * the chosen gender and may be null, so it has to be set by showModel before the model is dressed
 * or read.
 */
#include "entry/CharacterCustomisationManager.h"

#include "core/AuthManager.h"
#include "core/DeviceAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"

namespace kampus {
namespace {

namespace BodyShape = kit::BodyShape;
using kit::ClothingPart;

// Without a session service nobody is logged in: the look stays on the device, like a guest's.
bool playsAsGuest() { return !AuthManager::instance || AuthManager::instance->isGuest; }

}  // namespace

std::string CharacterCustomisationManager::recordText() const { return record::encode(data); }

void CharacterCustomisationManager::LoadAvatar() {
    // Must be taken before decoding, which writes into `data`: at this point the record still
    // holds the look the screen started with.
    const std::string defaultText = recordText();
    const bool guest = playsAsGuest();
    std::string text = guest ? engine().prefs().GetString("PlayerAvatarDataGuest", defaultText)
                             : AuthManager::instance->avatar_data;
    // An empty text, from either source, counts as no stored look and would not decode.
    if (text.empty()) text = defaultText;
    if (!record::decodeOver(text, data)) Log::Warn("Stored avatar is unreadable; showing the default look");

    if (nameTag)
        nameTag->text = guest ? engine().prefs().GetString("player_name") : AuthManager::instance->fullname;
    AplyAvatar();
}

// Also chooses the model that later calls dress and read, so visibility and `curent` change
// together.
void CharacterCustomisationManager::showModel(bool showFemale) {
    curent = showFemale ? female : male;
    SetShown(maleObj, !showFemale);
    SetShown(femaleObj, showFemale);
}

void CharacterCustomisationManager::AplyAvatar() {
    // Zero is male and any other value is female, the same test that NextPrevGender uses.
    const bool isFemale = data.Gender != 0;
    showModel(isFemale);
    if (!curent) {
        Log::Warn("Avatar screen has no model to dress");
        return;
    }
    curent->SetBodyShape(BodyShape::Fat, data.Fat);
    // Slimness and breast size are set on the female model alone, muscles and thinness on the male
    // one; fat applies to both.
    if (isFemale) {
        curent->SetBodyShape(BodyShape::Slimness, data.Slimness);
        curent->SetBodyShape(BodyShape::BreastSize, data.Breast);
    } else {
        curent->SetBodyShape(BodyShape::Muscles, data.Muscle);
        curent->SetBodyShape(BodyShape::Thin, data.Thin);
    }
    curent->SetHead(data.Head);
    curent->SetHair(data.Hair);
    curent->SetElement(ClothingPart::Hat, data.Hat);
    curent->SetElement(ClothingPart::Accessory, data.Accessory);
    curent->SetElement(ClothingPart::TShirt, data.Shirt);
    curent->SetElement(ClothingPart::Pants, data.Pants);
    curent->SetElement(ClothingPart::Shoes, data.Shoes);
    curent->SetHeight(data.Height);
    // The screen offers skins, so the chosen one must come back when the look is opened again.
    curent->SetSkin(data.SkinColor);
}

// The reverse of AplyAvatar: the model holds the current choices, so it is read before the record
// is stored. Gender is not read back, as `data` already holds it. Without a model the record stays
// as it was.
void CharacterCustomisationManager::mirrorModel() {
    if (!curent) return;
    data.Head = curent->headIndex();
    data.Hair = curent->hairIndex();
    data.Hat = curent->elementIndex(ClothingPart::Hat);
    data.Accessory = curent->elementIndex(ClothingPart::Accessory);
    data.Shirt = curent->elementIndex(ClothingPart::TShirt);
    data.Pants = curent->elementIndex(ClothingPart::Pants);
    data.Shoes = curent->elementIndex(ClothingPart::Shoes);
    data.SkinColor = curent->skinIndex();
    data.Height = curent->height();
    data.Fat = curent->fat();
    data.Muscle = curent->muscles();
    data.Thin = curent->thin();
    data.Slimness = curent->slimness();
    data.Breast = curent->breastSize();
}

// Swaps the visible model without dressing it: the other model appears in what it already wears,
// and the next mirrorModel takes that look into `data`.
void CharacterCustomisationManager::NextPrevGender() {
    data.Gender = data.Gender != 0 ? 0 : 1;
    showModel(data.Gender != 0);
}

void CharacterCustomisationManager::ShowPreview() {
    for (Animator* a : animationUI)
        if (a) a->SetTrigger("BeginAnim");
    // The two button groups swap places, so entering is offered from the preview; BackFromPreview
    // reverses this.
    for (GameObject* o : PreviewButton) SetShown(o, false);
    for (GameObject* o : EnterButton) SetShown(o, true);
    // A click in the same frame as a control change must not store last frame's look.
    mirrorModel();
    // Updates just the device's copy; the guest record and the account are written in
    // EnterKavaloka.
    SetDeviceAvatar(engine().prefs(), recordText());
}

void CharacterCustomisationManager::BackFromPreview() {
    for (Animator* a : animationUI)
        if (a) a->SetTrigger("Back");
    for (GameObject* o : PreviewButton) SetShown(o, true);
    for (GameObject* o : EnterButton) SetShown(o, false);
}

// Reads the model first, so that the device copy and the guest or account copy get the same text,
// and changes scene last.
void CharacterCustomisationManager::EnterKavaloka() {
    mirrorModel();
    const std::string text = recordText();
    Prefs& prefs = engine().prefs();
    SetDeviceAvatar(prefs, text);
    // A guest's look goes under the key LoadAvatar reads next time; for a logged-in player the
    // session service saves it with the stored token.
    if (playsAsGuest())
        prefs.SetString("PlayerAvatarDataGuest", text);
    else
        AuthManager::instance->SaveAvatar(text, prefs.GetString("token"));
    LoadGameScene();
}

// Leaves without reading the model or storing the look.
void CharacterCustomisationManager::BackToMenu() {
    engine().prefs().SetInt("avatomenu", 1);
    engine().scenes().LoadScene("Menu Utama");
}

void CharacterCustomisationManager::LoadGameScene() {
    // Stored before the loader scene starts, because SceneLoader takes its destination from this
    // key after its pause.
    engine().prefs().SetString("targetScene", "Buanamain");
    engine().scenes().LoadScene("LoaderScene");
}

}  // namespace kampus
