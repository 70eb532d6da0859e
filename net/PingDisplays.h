// Shows the round trip to the scene's server ("Ping: 42 ms"), read from the networking layer's tick
// clock; until a clock is found the text keeps what the scene put there.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace kampus {

namespace net {
class TimeManager;
}

class PingDisplays : public Component {
public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    // How the text would be styled if this component drew it itself (it does not: _pingText does).
    struct TextStyle {
        float fontSize = 14;
        ui::Color color = ui::Color::rgb(0xffffff);
    };

    Corner _placement = Corner::TopRight;
    double _nextTimeManagerTime = 0;
    net::TimeManager* _timeManager = nullptr;
    TextStyle _style;
    ui::Text* _pingText = nullptr;

    static constexpr double kLookupInterval = 1.0;

protected:
    void LateUpdate() override;
};

}  // namespace kampus
