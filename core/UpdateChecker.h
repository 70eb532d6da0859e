// Offers the download of a newer build: when the version published for this platform is above the
// built-in one, the pop-up shows and its button opens the platform's download link.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "protocol/Version.h"

namespace kampus {

class UpdateChecker : public Component {
public:
    GameObject* updatePopup = nullptr;
    ui::Button* updateButton = nullptr;
    ui::Text* updateMessage = nullptr;  // deployment text; the program never writes it

    void ShowUpdatePopup(const protocol::UpdateData& updateData);

protected:
    void Start() override;

private:
    void Check(const protocol::UpdateData& updateData);

    EventHandle buttonBinding_{};
};

}  // namespace kampus
