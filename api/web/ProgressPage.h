// "progressmaterikelas.html?id=ID&name=NAME": the class progress page the class screen opens for
// its lecturer. Each student's progress per subject as a table and a server-drawn bar chart, and the
// same figures as a CSV download ("&format=csv"). `name` is only the client's display hint; the
// page shows the stored class name.
#pragma once

#include <string>
#include <vector>

#include "api/http/Router.h"
#include "api/learning/LearningService.h"
#include "api/web/WebAuth.h"

namespace kampus::api::web {

// The CSV of a class's progress: a header row, then one row per student and subject.
std::string progressCsv(const std::vector<StudentProgress>& progress);

void addProgressPage(Router& router, WebAuth& auth, LearningService& learning);

}  // namespace kampus::api::web
