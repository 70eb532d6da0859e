// The readers of the three question file formats, before the checks every format shares (blank
// text, the correct letter, pictures, the question count).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/quiz/QuizQuestions.h"

namespace kampus::api {

// One question as a reader found it: `refusal` says why it cannot be imported (empty: it can). The
// question's text is filled in whenever the reader got that far, so the refusal can name it.
struct ReadQuestion {
    NewQuestion question;
    std::string refusal;
};

struct ReadResult {
    std::vector<ReadQuestion> entries;  // in file order
    std::string problem;                // the file cannot be read at all
};

ReadResult readJsonQuestions(std::string_view text);
ReadResult readGiftQuestions(std::string_view text);
ReadResult readMoodleXmlQuestions(std::string_view bytes);

// A choice as GIFT and Moodle XML give it; at most five, exactly one right, none empty, at least
// two (one right and something to tell it from).
struct Choice {
    std::string text;
    bool right = false;
};
ReadQuestion choiceQuestion(std::string soal, const std::vector<Choice>& choices);

}  // namespace kampus::api
