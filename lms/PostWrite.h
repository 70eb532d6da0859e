// One write of the lecturers' screens and the dialogs around it: the loading indicator shows while it
// runs, and a write the server refuses is shown as refused and never handled as done (a refusal shown
// as success would leave the lecturer believing it worked).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/http/HttpTypes.h"
#include "protocol/Accounts.h"

namespace kampus {
struct HttpError;
}

namespace kampus::lms {

struct Write {
    std::string refusedTitle;    // notification title when the server refuses ("failed")
    std::string refusedMessage;  // its message; empty: the server's own message
    std::function<void(const protocol::ServerResponds&)> accepted;
    std::function<void(const HttpError&)> failed;  // instead of the log line of a transport failure
};

// Posts `form` to `uri` as `owner`'s request: its answer dies with `owner`.
void PostWrite(const Component& owner, const std::string& uri, const Form& form, Write write);

// The scene's notification and confirmation dialogs; nothing happens in a scene without them.
void Notify(const Engine& engine, const std::string& title, const std::string& message);
void Confirm(const Engine& engine, std::function<void()> action, const std::string& title,
             const std::string& message);

}  // namespace kampus::lms
