/*
 * Looks for the clock at most once per kLookupInterval, keeps the pointer once found, and from the
 * next frame on rewrites the text with the rounded round trip, so 41.6 shows as 42.
 */
#include "net/PingDisplays.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"

namespace kampus {

void PingDisplays::LateUpdate() {
    if (!_timeManager) {
        const double now = engine().time().unscaledTime;
        if (now < _nextTimeManagerTime) return;
        _nextTimeManagerTime = now + kLookupInterval;
        if (auto* manager = net::NetworkManager::Find(engine())) _timeManager = &manager->timeManager();
        return;
    }
    if (_pingText) _pingText->text = "Ping: " + std::to_string(std::lround(_timeManager->RoundTripTime())) + " ms";
}

}  // namespace kampus
