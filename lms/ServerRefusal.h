// How the API says no to a write: an answer whose result is "failed", with a status below 400 or,
// from the request checks, with one of 400 and above and the same answer as its body.
#pragma once

#include <optional>

#include "platform/http/Promise.h"
#include "platform/record/Record.h"
#include "protocol/Accounts.h"

namespace kampus::lms {

inline bool IsRefusal(const protocol::ServerResponds& answer) { return answer.result == protocol::kFailed; }

// The refusal an error carries in its body; none for a transport failure or another body.
inline std::optional<protocol::ServerResponds> RefusalIn(const HttpError& e) {
    auto answer = record::decode<protocol::ServerResponds>(e.body);
    if (answer && IsRefusal(*answer)) return answer;
    return std::nullopt;
}

}  // namespace kampus::lms
