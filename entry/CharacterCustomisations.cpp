/*
 * Shows an outfit by switching child objects on and off. The button methods change one index or
 * the body, then call Aply, which hides the current body's variants and shows the chosen ones
 * again. The indices are shared by both bodies, so a value that suits one may lie past the other's
 * last variant.
 */
#include "entry/CharacterCustomisations.h"

namespace kampus {

GameObject* CharacterCustomisations::parentOf(const std::vector<GameObject*>& group) const {
    const std::size_t body = Gender == 0 ? 0 : 1;
    return body < group.size() ? group[body] : nullptr;
}

// A missing parent counts as an empty one: both give -1, so no index fits the group.
int CharacterCustomisations::lastIndex(const std::vector<GameObject*>& group) const {
    GameObject* parent = parentOf(group);
    return parent ? int(parent->childCount()) - 1 : -1;
}

// Works on the current body's groups only, so Gender must already hold the new value when this
// runs.
void CharacterCustomisations::disableOther() {
    for (const auto* group : {&HairBase, &ShirtBase, &PantBase, &ShoeBase, &AccesoriesBase})
        if (GameObject* parent = parentOf(*group))
            for (auto& child : parent->children()) child->SetActive(false);
}

void CharacterCustomisations::Aply() {
    disableOther();
    if (MaleBase) MaleBase->SetActive(Gender == 0);
    if (FemaleBase) FemaleBase->SetActive(Gender != 0);

    auto fits = [this](int index, const std::vector<GameObject*>& group) {
        return index >= 0 && index <= lastIndex(group);
    };
    auto show = [this](const std::vector<GameObject*>& group, int index) {
        GameObject* parent = parentOf(group);
        if (parent && index >= 0 && std::size_t(index) < parent->childCount()) parent->child(std::size_t(index)).SetActive(true);
    };
    // It is all or nothing: with hair 4 and three hair variants the last index is 2, so the shirt,
    // pants and shoes drop to variant 0 too. The stored indices stay as they are, so switching the
    // body back restores the earlier outfit.
    if (fits(hair, HairBase) && fits(shirt, ShirtBase) && fits(pant, PantBase) && fits(shoe, ShoeBase) &&
        fits(accesories, AccesoriesBase)) {
        show(HairBase, hair);
        show(ShirtBase, shirt);
        show(PantBase, pant);
        show(ShoeBase, shoe);
        show(AccesoriesBase, accesories);
        return;
    }
    // An index the current body lacks (after a gender switch) falls back to the first variants.
    show(HairBase, 0);
    show(ShirtBase, 0);
    show(PantBase, 0);
    show(ShoeBase, 0);
}

// Wraps at both ends. With three variants, 2 + 1 = 3 passes the last index 2 and becomes 0, while
// 0 - 1 = -1 becomes 2.
void CharacterCustomisations::step(int& index, const std::vector<GameObject*>& group, int delta) {
    index += delta;
    const int last = lastIndex(group);
    if (index > last) index = 0;
    else if (index < 0) index = last;
    Aply();
}

void CharacterCustomisations::nextGender() {
    Gender = Gender > 0 ? 0 : Gender + 1;
    Aply();
}

// With two bodies this toggles just as nextGender does: 1 gives 0, and 0 gives 1.
void CharacterCustomisations::prefGender() {
    Gender = Gender - 1 < 0 ? 1 : Gender - 1;
    Aply();
}

void CharacterCustomisations::nextHair() { step(hair, HairBase, 1); }
void CharacterCustomisations::prefHair() { step(hair, HairBase, -1); }
void CharacterCustomisations::nextShirt() { step(shirt, ShirtBase, 1); }
void CharacterCustomisations::prefShirt() { step(shirt, ShirtBase, -1); }
void CharacterCustomisations::nextPant() { step(pant, PantBase, 1); }
void CharacterCustomisations::prefPant() { step(pant, PantBase, -1); }
void CharacterCustomisations::nextShoe() { step(shoe, ShoeBase, 1); }
void CharacterCustomisations::prefShoe() { step(shoe, ShoeBase, -1); }
void CharacterCustomisations::nextAccesories() { step(accesories, AccesoriesBase, 1); }
void CharacterCustomisations::prefAccesories() { step(accesories, AccesoriesBase, -1); }

}  // namespace kampus
