// The avatar customisation screen: loads the user's look onto one of two models, keeps the avatar
// record in step with what the screen's controls do to the model, and saves it on entering the world.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/CharacterModel.h"
#include "platform/ui/Text.h"
#include "protocol/Avatar.h"

namespace kampus {

class CharacterCustomisationManager : public Component {
public:
    protocol::PlayerAvatarData data;  // the scene's values are the default avatar
    kit::CharacterModel* male = nullptr;
    kit::CharacterModel* female = nullptr;
    kit::CharacterModel* curent = nullptr;
    ui::Text* nameTag = nullptr;
    GameObject* maleObj = nullptr;
    GameObject* femaleObj = nullptr;
    std::vector<Animator*> animationUI;
    std::vector<GameObject*> PreviewButton;
    std::vector<GameObject*> EnterButton;
    // Scene loads are requested and happen at the end of the frame: nothing to keep here.
    std::optional<std::string> loadingOperation;

    void NextPrevGender();
    void ShowPreview();
    void BackFromPreview();
    void EnterKavaloka();
    void BackToMenu();
    void LoadGameScene();

    void LoadAvatar();
    void AplyAvatar();

protected:
    void Start() override { LoadAvatar(); }
    // Runs after every Update and routine of the frame, so the record sees the model as the
    // controls left it.
    void LateUpdate() override { mirrorModel(); }

private:
    void mirrorModel();
    void showModel(bool female);
    std::string recordText() const;
};

}  // namespace kampus
