// The lecturer's class pages: "kelas.html" lists the classes they teach and creates a new one,
// "anggotakelas.html?id=ID" lists a class's students. Through the learning services, for the
// signed-in lecturer only.
#pragma once

#include <optional>

#include "api/http/Router.h"
#include "api/learning/LearningService.h"
#include "api/web/WebAuth.h"

namespace kampus::api::web {

inline constexpr const char* kMembersPage = "anggotakelas.html";

// The class with the id in the page's query when `lecturer` teaches it; nullopt otherwise (no such
// class, a broken id, or another lecturer's class alike).
std::optional<ClassInfo> taughtClass(LearningService& learning, const Lecturer& lecturer, std::string_view id);

void addClassPages(Router& router, WebAuth& auth, LearningService& learning);

}  // namespace kampus::api::web
