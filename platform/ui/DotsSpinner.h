// A busy sign for a text: while shown, the text cycles through one, two and three dots, so a wait
// (an upload under way) visibly moves. It runs on unscaled time: a paused game still shows the wait.
#pragma once

#include "platform/engine/Component.h"

namespace kampus::ui {

class Text;

class DotsSpinner : public Component {
public:
    Text* target = nullptr;  // the text on the same object when not set
    double step = 0.3;       // seconds per dot

protected:
    void OnEnable() override;
    void Update() override;

private:
    double shownSince_ = 0;
};

}  // namespace kampus::ui
