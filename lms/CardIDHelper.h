// The identity of one card (or card button) of the learning screens: the screen fills the ids when it
// builds the card, and the layout wires the events to the operation the card opens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class CardIDHelper : public Component {
public:
    std::int32_t id = 0;
    std::int32_t id2 = 0;
    std::string data1;
    Event<int> Onlicked;
    Event<int, int> Onlicked2;
    Event<std::string> OnClicked3;

    // The card's button: each wired event in turn, with the card's own values.
    void Onclick();
};

}  // namespace kampus
