// The feedback pieces a scene with API screens carries: the loading indicator with its pop-up, the
// notification and confirmation panels, and the second notification panel, each on its own canvas.
#pragma once

#include "core/LoadingApi.h"
#include "core/NotificationSystem.h"
#include "core/NotificationSystem2.h"
#include "platform/engine/Engine.h"

namespace kampus::scenes {

struct FeedbackUi {
    LoadingApi& loading;
    NotificationSystem& notification;
    NotificationSystem2& notification2;
};

// Makes the three root objects "LoadingApi", "NotificationSystem" and "NotificationSystem2"; every
// panel starts hidden, and each close, cancel or confirm button hides its own panel.
FeedbackUi FeedbackPrefabs(Engine& engine);

}  // namespace kampus::scenes
