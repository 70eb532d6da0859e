/*
 * Initialises libsodium in a function-local static, so concurrent first callers share one attempt
 * and its result.
 */
#include "api/auth/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace kampus::api {

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace kampus::api
