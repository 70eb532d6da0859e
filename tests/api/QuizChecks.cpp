/*
 * Searches answers for correct letters and turns the stored quiz state into text that tests can
 * compare. The JSON overload walks objects and arrays recursively. The Answer overload runs that
 * walk first and then searches the raw body, so a body that did not parse is covered too. The
 * state text is read through the harness's store and data folder, with rows sorted by id so that
 * two dumps line up.
 */
#include "tests/api/QuizChecks.h"

#include <gtest/gtest.h>

#include <regex>

#include "api/learning/DemoClass.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {

void expectNoCorrectLetters(const nlohmann::ordered_json& json) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            // The key itself may stay, but its value must be an empty string: null or a number
            // fails as well.
            if (key == "jawabanbenar") {
                EXPECT_EQ(value, "") << "a correct letter was sent";
            }
            expectNoCorrectLetters(value);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) expectNoCorrectLetters(value);
    }
}

void expectNoCorrectLetters(const Answer& answer) {
    expectNoCorrectLetters(answer.json);
    // Needs one character other than a quote after the opening quote, so `"jawabanbenar": ""`
    // passes and `"jawabanbenar":"c"` is found.
    static const std::regex letter(R"re("jawabanbenar"\s*:\s*"[^"])re");
    EXPECT_FALSE(std::regex_search(answer.body, letter)) << answer.body;
}

std::string quizState(ApiHarness& api) {
    std::string out;
    auto& store = api.server().store();
    for (const auto& r : store.run("SELECT id, module_id, minimum_score, duration_minutes FROM quizzes ORDER BY id")) {
        out += "quiz " + std::to_string(r.integer(0)) + " " + std::to_string(r.integer(1)) + " " +
               std::to_string(r.integer(2)) + " " + std::to_string(r.integer(3)) + "\n";
    }
    for (const auto& r : store.run("SELECT id, quiz_id, position, soal, jawaban1, jawaban2, jawaban3, jawaban4,"
                                   " jawaban5, correct, picture_path FROM quiz_questions ORDER BY id")) {
        out += "question";
        for (std::size_t i = 0; i < 3; ++i) out += " " + std::to_string(r.integer(i));
        // Columns 3 to 10 are texts; the brackets keep empty values and values with spaces apart.
        for (std::size_t i = 3; i < 11; ++i) out += " [" + r.text(i) + "]";
        out += "\n";
    }
    // NULL in final_answers prints as empty text and NULL in open_flag as 0, so every row can be
    // written.
    for (const auto& r : store.run("SELECT id, last_answers, COALESCE(final_answers, ''), COALESCE(open_flag, 0)"
                                   " FROM quiz_attempts ORDER BY id")) {
        out += "attempt " + std::to_string(r.integer(0)) + " " + r.text(1) + " " + r.text(2) + " " +
               std::to_string(r.integer(3)) + "\n";
    }
    for (const auto& r : store.run("SELECT id, COALESCE(quiz_id, 0) FROM modules ORDER BY id")) {
        out += "module " + std::to_string(r.integer(0)) + " " + std::to_string(r.integer(1)) + "\n";
    }
    for (const auto& [path, bytes] : folderListing(api::bucketFolder(api.database().dataDir()))) {
        out += "file " + path + " " + std::to_string(bytes.size()) + "\n";
    }
    return out;
}

}  // namespace kampus::test
