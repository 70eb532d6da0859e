// Codecs of an object's state as the server sends it: the full state that comes with a spawn (every
// behaviour's synchronised variables and spawn state) and the batch of changed variables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kampus::net {

class NetworkObject;

// The whole state; clears the dirty marks (a receiver of the full state needs no separate change).
std::vector<std::uint8_t> writeFullState(NetworkObject& object);
// Checks the whole state first and applies it only if all of it decodes; false otherwise.
bool readFullState(NetworkObject& object, std::span<const std::uint8_t> state);

// The changed variables as (behaviour, variable, value) entries; clears their dirty marks.
std::vector<std::uint8_t> writeDirtyVars(NetworkObject& object);
// Checks every entry first, then applies them all; false (nothing changed) when one does not decode.
bool readVars(NetworkObject& object, std::span<const std::uint8_t> values);

}  // namespace kampus::net
