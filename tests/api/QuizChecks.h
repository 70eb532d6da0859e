// What the quiz tests look at beside the answers themselves: whether an answer gives away a correct
// letter, and the whole stored quiz state (to show that a refused call changed nothing).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tests/api/ApiHarness.h"

namespace kampus::test {

// Fails the test when any `jawabanbenar` in the answer carries a value, in its JSON or in its raw
// body (an answer that is not JSON is searched as text).
void expectNoCorrectLetters(const nlohmann::ordered_json& json);
void expectNoCorrectLetters(const Answer& answer);

// Every quiz row, question, attempt and module link of the store, and every file of the bucket, as
// text.
std::string quizState(ApiHarness& api);

}  // namespace kampus::test
