// A quiz to try the quiz screens with: on the last module ("Rangkuman") of the demo class's first
// subject, three questions, the default minimum score and duration. Made once; running it again
// only fills in what is missing.
#pragma once

#include <ostream>

#include "api/learning/LearningService.h"
#include "api/quiz/QuizService.h"

namespace kampus::api {

// Needs the demo class (seedDemoClass) first; without it only says so on `out`.
void seedDemoQuiz(LearningService& learning, QuizService& quizzes, std::ostream& out);

}  // namespace kampus::api
