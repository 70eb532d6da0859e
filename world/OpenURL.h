// A link button: pressing it (or using the object it sits on) opens `url` in the system browser.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace kampus {

class OpenURL : public Component {
public:
    std::string url;

    void Openurl();
};

}  // namespace kampus
