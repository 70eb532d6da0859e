// The main menu: sets the input mode for the platform, names a guest, and leads to avatar
// customisation or, through the loader scene, into the world.
#pragma once

#include <random>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"

namespace kampus {

class MainMenuManager : public Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kGuestNumberMax = 399'999;

    ui::InputField* _input_Name = nullptr;
    GameObject* MainUI = nullptr;

    void LoadLoaderScene();
    void LoadMenuUtamaSKIPFIX() { LoadLoaderScene(); }
    void LoadLoaderSceneGuest();
    void LoadAvatarCust();
    // Stores the guest's display name: the typed one, else "Guest" and a fresh random number.
    void SetPlayerName();

protected:
    void Awake() override;
    void Start() override;

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace kampus
