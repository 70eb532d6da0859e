// The copy panel of the subject management: copies the managed subject, with its modules, into
// another class of the lecturer's, where it is published at once. Lives on the class screen's object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "protocol/Learning.h"

namespace kampus {

class KelasManager;

class CopyMapelManager : public Component {
public:
    ui::Button* buttonDupe = nullptr;
    ui::Dropdown* dropdownkelas = nullptr;
    std::vector<std::int32_t> ToidkelasTemp;
    protocol::KelasListResponse kelasListResponse;
    KelasManager* kelasManager = nullptr;
    GameObject* panel = nullptr;

    void OpenPanel();
    void GetAllKelas();
    // Asks before copying; the confirmation runs DoDouplikasi.
    void Duplikasi();
    void DoDouplikasi();

protected:
    void Awake() override;

private:
    int listAsk_ = 0;
};

}  // namespace kampus
