// A scrolling list: its `content` child holds the rows, laid out top to bottom.
#pragma once

#include "platform/ui/Widget.h"

namespace kampus::ui {

class ScrollRect : public Widget {
public:
    GameObject* content = nullptr;
    float spacing = 6;
    float scroll = 0;  // 0 top .. 1 bottom
};

}  // namespace kampus::ui
