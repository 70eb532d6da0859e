// The lecturers' attendance page: each session of their class rooms with who came and went, and a
// CSV download per session.
#pragma once

#include "api/http/Router.h"
#include "api/rooms/RoomService.h"
#include "api/web/WebAuth.h"

namespace kampus::api::web {

inline constexpr const char* kAttendancePage = "kehadiran.html";

// A session's attendance as CSV: one row per stay (a student who came back twice has two).
std::string attendanceCsv(const RoomSession& session);

void addAttendancePage(Router& router, WebAuth& auth, RoomService& rooms);

}  // namespace kampus::api::web
