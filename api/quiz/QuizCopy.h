// A quiz copied with the subject it belongs to: its settings and questions go along, its students'
// attempts do not.
#pragma once

#include <cstdint>

#include "api/store/Store.h"

namespace kampus::api {

// Gives the (new, empty) quiz `to` the settings and questions of `from`, in `from`'s order.
void copyQuizContent(Sql& tx, std::int64_t from, std::int64_t to);

}  // namespace kampus::api
