/*
 * Carries the owner's saved look to the other copies and dresses the body from the shared values.
 * On start the owner loads its saved record and sends it; the receiving handler stores each value
 * and then announces the change. Copies that get the announcement wait briefly and dress again.
 */
#include "player/PlayerAvatar.h"

#include "core/DeviceAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/record/Record.h"

namespace kampus {

void PlayerAvatar::OnStartClient() {
    if (IsOwner()) {
        // The current localData, encoded, is the fallback, so a device with no saved avatar keeps
        // those values.
        const std::string text = engine().prefs().GetString(kDeviceAvatarKey, record::encode(localData));
        record::decodeOver(text, localData);
    }
    // Dresses from the shared values, not from localData, so the owner's saved look shows only
    // once it has come back through them.
    AplyAvatar();
    if (IsOwner()) {
        const auto& d = localData;
        SendMyAvatarData(d.Gender, d.Head, d.Hair, d.Hat, d.Accessory, d.Shirt, d.Pants, d.Shoes, d.SkinColor, d.Height,
                         d.Fat, d.Muscle, d.Thin, d.Slimness, d.Breast);
    }
}

void PlayerAvatar::OnSendMyAvatarData(i32 gender, i32 head, i32 hair, i32 hat, i32 accessory, i32 shirt, i32 pants,
                                      i32 shoes, i32 skinColor, float height, float fat, float muscle, float thin,
                                      float slim, float breast) {
    Head.Set(head);
    Hair.Set(hair);
    Hat.Set(hat);
    Accessory.Set(accessory);
    Shirt.Set(shirt);
    Pants.Set(pants);
    Shoes.Set(shoes);
    SkinColor.Set(skinColor);
    Height.Set(height);
    Fat.Set(fat);
    Muscle.Set(muscle);
    Thin.Set(thin);
    Slimness.Set(slim);
    Breast.Set(breast);
    Gender.Set(gender);
    // Announced last, when every value has been set.
    OnChangeAvatar();
}

void PlayerAvatar::OnChangeAvatarReceived() { StartRoutine(waitforsync()); }

Routine PlayerAvatar::waitforsync() {
    // Gives the shared values time to arrive before they are read.
    co_await Wait(kSyncWait);
    AplyAvatar();
}

void PlayerAvatar::AplyAvatar() {
    const bool isFemale = Gender.value() != 0;
    curent = isFemale ? female : male;
    if (maleObj) maleObj->SetActive(!isFemale);
    if (femaleObj) femaleObj->SetActive(isFemale);
    // The two bodies have been switched by now, even if the chosen one has no customiser to dress.
    if (!curent) return;
    curent->SetBodyShape(kit::BodyShape::Fat, Fat);
    // Fat applies to both bodies; the remaining shapes are split, so Muscle and Thin have no
    // effect on the female body.
    if (isFemale) {
        curent->SetBodyShape(kit::BodyShape::Slimness, Slimness);
        curent->SetBodyShape(kit::BodyShape::BreastSize, Breast);
    } else {
        curent->SetBodyShape(kit::BodyShape::Muscles, Muscle);
        curent->SetBodyShape(kit::BodyShape::Thin, Thin);
    }
    curent->SetHead(Head);
    curent->SetHair(Hair);
    curent->SetElement(kit::ClothingPart::Hat, Hat);
    curent->SetElement(kit::ClothingPart::Accessory, Accessory);
    curent->SetElement(kit::ClothingPart::TShirt, Shirt);
    curent->SetElement(kit::ClothingPart::Pants, Pants);
    curent->SetElement(kit::ClothingPart::Shoes, Shoes);
    curent->SetHeight(Height);
    curent->SetSkin(SkinColor);  // the skin dressed on the avatar screen shows in the world too
}

protocol::PlayerAvatarData PlayerAvatar::shared() const {
    // Filled by position, with Gender last, whereas SendMyAvatarData takes it first; swapping two
    // neighbours of the same type would still compile.
    return {Head, Hair, Hat, Accessory, Shirt, Pants, Shoes, SkinColor, Height, Fat, Muscle, Thin, Slimness, Breast, Gender};
}

}  // namespace kampus
