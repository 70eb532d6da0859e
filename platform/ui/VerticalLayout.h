// Stacks the shown children of its object top to bottom and makes the object's own box as tall as
// the stack, so that a list row grows with what it holds (a card whose picture arrived). It measures
// when it is enabled: switching it off and on again makes it measure anew.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Widget.h"

namespace kampus::ui {

class VerticalLayout : public Component {
public:
    float paddingTop = 0, paddingBottom = 0, spacing = 0;
    float minHeight = 0;  // the object's box is never shorter

    // Places the children and sizes the box now. A child is as tall as its box, or as the boxes of
    // its own children reach when they reach further; stretched and hidden children are left where
    // they are.
    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
};

}  // namespace kampus::ui
