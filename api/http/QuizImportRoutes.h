// The question import of the quiz authoring screen: a multipart post of the quiz, the user and the
// file. Refusals are 4xx with the "failed" answer, whose message names what to mend.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/quiz/QuestionImport.h"

namespace kampus::api {

void addQuizImportRoutes(Router& router, AccountService& accounts, QuestionImport& questionImport);

}  // namespace kampus::api
