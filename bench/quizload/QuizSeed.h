// The fixture of the quiz load benchmark, written into a store through kampus-api's own services
// before the server process starts: a lecturer, `takers` logged-in students in one class, and a
// published subject with one module and quiz per run, each quiz of `questions` questions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/ApiServer.h"

namespace kampus::bench {

struct QuizSeed {
    std::vector<std::string> tokens;  // one login token per taker
    std::vector<std::int64_t> quizIds;  // one quiz per run
};

// The correct letter of each question, the same in every quiz ("adbec…").
std::string correctLetters(int questions);

// `options` names the store (dataDir, databaseUrl); accounts are hashed at the lowest cost.
QuizSeed seedQuizLoad(api::ApiOptions options, int takers, int quizzes, int questions, int durationMinutes);

}  // namespace kampus::bench
