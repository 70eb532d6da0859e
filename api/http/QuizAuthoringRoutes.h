// The quiz endpoints under play/api/ that the quiz's lecturer uses: the quiz detail, its settings,
// its questions, its pictures (multipart uploads) and its removal. A refusal answers a 4xx status
// with the "failed" body, since the authoring screen tells failure from success by the status.
#pragma once

#include "api/accounts/AccountService.h"
#include "api/files/Uploads.h"
#include "api/http/Router.h"
#include "api/quiz/QuizAuthoring.h"

namespace kampus::api {

void addQuizAuthoringRoutes(Router& router, AccountService& accounts, QuizAuthoring& authoring,
                            const UploadLimits& limits);

}  // namespace kampus::api
