// A gallery window: pages through its pictures with next and previous, wrapping around, and shows
// "Galery N/M" under them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kampus {

class GaleryHelper : public Component {
public:
    std::vector<std::string> foto;
    std::int32_t index = 0;
    ui::Image* imgLocation = nullptr;
    ui::Text* text_index = nullptr;
    GameObject* window = nullptr;  // shown by Open, hidden by Close

    void Open();
    void Close();
    void Next();
    void Previous();

protected:
    void Start() override;

private:
    void show();
};

}  // namespace kampus
