// Shows every client how many players the scene's server has: the server counts its connections at
// every physics step into a synchronised variable, each client writes it into the counter text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/NetworkBehaviour.h"
#include "platform/net/SyncVar.h"
#include "platform/ui/Text.h"

namespace kampus {

class PlayerCounter : public net::NetworkBehaviour {
public:
    net::SyncVar<std::int32_t> PlayerCount{this};
    ui::Text* TextCount = nullptr;
    // Written before the number in the same text ("Pemain: 4"), so the two never drift apart; scene data.
    std::string label;

protected:
    void FixedUpdate() override;
    void Update() override;
};

}  // namespace kampus
