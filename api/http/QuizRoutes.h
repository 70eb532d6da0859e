// The quiz endpoints under play/api/ that students use: opening (or resuming) an attempt, the
// periodic save, the final submission and the review of finished attempts.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"
#include "api/quiz/QuizService.h"

namespace kampus::api {

void addQuizRoutes(Router& router, AccountService& accounts, QuizService& quizzes);

}  // namespace kampus::api
