// The lecturers' page of world visits: how many students entered the world on each of the last 30
// days, as a bar chart and a table.
#pragma once

#include "api/http/Router.h"
#include "api/usage/UsageReport.h"
#include "api/web/WebAuth.h"

namespace kampus::api::web {

inline constexpr const char* kUsagePage = "kunjungan.html";
inline constexpr int kUsageDays = 30;

void addUsagePage(Router& router, WebAuth& auth, UsageReport& usage);

}  // namespace kampus::api::web
