// The scene's loading indicator as the class screens use it: absent in a scene without one.
#pragma once

#include "core/LoadingApi.h"
#include "platform/engine/Engine.h"

namespace kampus::lms {

inline void ShowLoading(const Engine& engine, bool on) {
    LoadingApi* loading = LoadingApi::instace.of(engine);
    if (!loading) return;
    if (on) loading->showLoading();
    else loading->DisableLoading();
}

}  // namespace kampus::lms
