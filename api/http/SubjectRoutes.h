// The subject endpoints under play/api/: the subjects of a class as its students and its lecturer
// see them, and the lecturer's subject writes (add, edit, publish, delete, copy) with the module list
// of the management panel.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

void addSubjectRoutes(Router& router, AccountService& accounts, LearningService& learning);

}  // namespace kampus::api
