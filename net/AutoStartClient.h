// Kept for scenes that place it: starting the client is the server discovery's job, so this
// component deliberately does nothing.
#pragma once

#include "platform/engine/Component.h"

namespace kampus {

class AutoStartClient : public Component {};

}  // namespace kampus
