// The name-change form of the logged-in panel: checks the form, sends the change through the
// session service and shows the outcome.
#pragma once

#include <string>

#include "core/AuthManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kampus {

class GantiNamaLengkapManager : public Component {
public:
    ui::InputField* tEmailChangeFullname = nullptr;
    ui::InputField* tPasswordChangeFullname = nullptr;
    ui::InputField* tnamalengkapChangeFullname = nullptr;
    ui::Text* tInfoChangeFullname = nullptr;
    GameObject* okepanel = nullptr;
    GameObject* changepanel = nullptr;
    ui::Text* okedesc = nullptr;
    std::string lastfullname;

    void ChangeFullname();
    void OnChangeFullname(const AuthManager::ServerResponds& answer);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AuthManager* auth_ = nullptr;
    EventHandle handle_ = 0;
};

}  // namespace kampus
