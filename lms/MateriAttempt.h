// The record of a student's attempt at a module's material (its PDF or its video), which the server
// uses to mark modules complete.
#pragma once

#include "platform/http/Api.h"
#include "protocol/Accounts.h"

namespace kampus {
class KelasManager;
}

namespace kampus::lms {

// Posts the attempt for the subject and module the class screen opened last, as the stored user.
Promise<protocol::ServerResponds> PostMateriAttempt(const KelasManager& kelas);

}  // namespace kampus::lms
