// A simple outfit switcher for models whose variants are child objects: each group has one parent
// per body (element 0 male, element 1 female) and shows exactly the chosen child.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"

namespace kampus {

class CharacterCustomisations : public Component {
public:
    int Gender = 0;
    int hair = 0;
    int shirt = 0;
    int pant = 0;
    int shoe = 0;
    int accesories = 0;
    GameObject* MaleBase = nullptr;
    GameObject* FemaleBase = nullptr;
    std::vector<GameObject*> HairBase;
    std::vector<GameObject*> ShirtBase;
    std::vector<GameObject*> PantBase;
    std::vector<GameObject*> ShoeBase;
    std::vector<GameObject*> AccesoriesBase;

    void nextGender();
    void prefGender();
    void nextHair();
    void prefHair();
    void nextShirt();
    void prefShirt();
    void nextPant();
    void prefPant();
    void nextShoe();
    void prefShoe();
    void nextAccesories();
    void prefAccesories();

    void Aply();
    void disableOther();

private:
    // The current body's parent of a group (null when the scene gave none).
    GameObject* parentOf(const std::vector<GameObject*>& group) const;
    int lastIndex(const std::vector<GameObject*>& group) const;
    void step(int& index, const std::vector<GameObject*>& group, int delta);
};

}  // namespace kampus
