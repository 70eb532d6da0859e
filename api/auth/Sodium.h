// libsodium must be initialised once before its first use; every part of kampus-api that hashes or
// draws random bytes calls this first.
#pragma once

namespace kampus::api {

// Throws std::runtime_error when libsodium cannot start (no usable random source).
void ensureSodium();

}  // namespace kampus::api
