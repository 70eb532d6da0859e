/*
 * Binds the attempt, save, submit and review posts to QuizService, each for the user that
 * actingUserNamedIn yields. The two sends share sendAnswers and differ only in the kind they pass.
 * A refused send carries its own HTTP status, while a failed attempt or review result stays a
 * failed answer under status 200.
 */
#include "api/http/QuizRoutes.h"

#include "api/http/BearerAuth.h"
#include "protocol/Quiz.h"

namespace kampus::api {
namespace {

// A refused send is an HTTP failure, so a client that looks only at the status still knows the
// answers were not taken.
int statusOf(QuizService::Refusal refusal) {
    switch (refusal) {
        case QuizService::Refusal::None: return 200;
        case QuizService::Refusal::NotAllowed: return 403;
        case QuizService::Refusal::Malformed: return 400;
        case QuizService::Refusal::Closed: return 409;
    }
    // Reached only by a value without a case above, so a newly added refusal kind would answer 400
    // until it gets one.
    return 400;
}

std::string sendAnswers(const ApiRequest& r, AccountService& accounts, QuizService& quizzes, QuizService::Send kind) {
    const auto sent =
        quizzes.send(actingUserNamedIn(r, accounts, "id_user"), r.field("id_quis"), r.field("jawaban"), kind);
    // For example, Closed becomes a 409 whose body still carries the service's own message.
    if (sent.refusal != QuizService::Refusal::None) throw HttpFailure(statusOf(sent.refusal), sent.answer.message);
    return Router::outcome(sent.answer);
}

}  // namespace

void addQuizRoutes(Router& router, AccountService& accounts, QuizService& quizzes) {
    const std::string base(kApiBasePath);
    router.postForm(base + protocol::kAttemptQuisUrl, [&](const ApiRequest& r) {
        return Router::outcome(quizzes.attempt(actingUserNamedIn(r, accounts, "id_user"), r.field("id_quis")));
    });
    router.postForm(base + protocol::kSendJawabanTimerQuisUrl, [&](const ApiRequest& r) {
        return sendAnswers(r, accounts, quizzes, QuizService::Send::Save);
    });
    router.postForm(base + protocol::kSendJawabanQuisUrl, [&](const ApiRequest& r) {
        return sendAnswers(r, accounts, quizzes, QuizService::Send::Final);
    });
    router.postForm(base + protocol::kGetReviewQuisUrl, [&](const ApiRequest& r) {
        return Router::outcome(quizzes.review(actingUserNamedIn(r, accounts, "id_user"), r.field("id_quis")));
    });
}

}  // namespace kampus::api
