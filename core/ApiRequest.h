// The last request a component issued (kept for diagnostics; nothing reads it back).
#pragma once

#include <string>

#include "platform/http/Api.h"

namespace kampus {

struct ApiRequest {
    std::string uri;
    Form form;
};

}  // namespace kampus
