// The system clipboard as the widgets see it. Without a window it is a plain in-memory text (what
// tests use); the window connects it to the desktop's clipboard.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"

namespace kampus::ui {

class Clipboard : public EngineService {
public:
    explicit Clipboard(Engine&) {}

    std::string text() const { return read_ ? read_() : text_; }
    void setText(const std::string& text) {
        if (write_) write_(text);
        else text_ = text;
    }
    // Reads and writes go to `read` and `write` from now on; empty functions restore the in-memory text.
    void connect(std::function<std::string()> read, std::function<void(const std::string&)> write) {
        read_ = std::move(read);
        write_ = std::move(write);
    }

private:
    std::string text_;
    std::function<std::string()> read_;
    std::function<void(const std::string&)> write_;
};

}  // namespace kampus::ui
