// Our own export: the attempt envelope with its `questions` list. Every question field but `id`
// must be there as text (ids are the source quiz's and mean nothing here); fields we do not know
// are ignored, as the record layer does everywhere.
#include <nlohmann/json.hpp>

#include "api/quiz/import/FormatReaders.h"
#include "api/quiz/import/QuestionFile.h"
#include "platform/record/Record.h"
#include "protocol/Quiz.h"

namespace kampus::api {
namespace {

using record::Json;

constexpr const char* kNotAnExport = "Berkas JSON bukan ekspor soal: harus objek dengan daftar \"questions\"";

// Follows a parse up to where it breaks, to name the question the fault is in.
class ErrorLocator : public nlohmann::json_sax<Json> {
public:
    std::size_t question = 0;  // 1-based; 0 while outside the questions list
    std::string soal;          // its text when it came before the fault
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool string(string_t& value) override {
        if (inQuestions_ && depth_ == kQuestionDepth && key_ == "soal") soal = value;
        return true;
    }
    bool key(string_t& value) override {
        key_ = value;
        return true;
    }
    bool start_object(std::size_t) override {
        ++depth_;
        if (inQuestions_ && depth_ == kQuestionDepth) {
            ++question;
            soal.clear();
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        if (depth_ == kQuestionDepth - 1 && key_ == "questions") inQuestions_ = true;
        return true;
    }
    bool end_array() override {
        if (depth_ == kQuestionDepth - 1) inQuestions_ = false;
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ...": the bracketed tag says nothing.
        if (const auto tagEnd = error.find("] "); error.front() == '[' && tagEnd != std::string::npos) {
            error.erase(0, tagEnd + 2);
        }
        return false;
    }

private:
    static constexpr int kQuestionDepth = 3;  // envelope 1, list 2, question 3
    int depth_ = 0;
    bool inQuestions_ = false;
    std::string key_;
};

std::string syntaxProblem(std::string_view text) {
    ErrorLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator);
    std::string where = locator.question ? " di " + questionName(locator.question, locator.soal) : "";
    return "JSON tidak valid" + where + ": " + locator.error;
}

// The fields a question must carry, and those it carries with another type than text.
std::string fieldProblem(const Json& question) {
    std::string missing, notText;
    auto add = [](std::string& list, const char* name) { list += (list.empty() ? "" : ", ") + std::string(name); };
    std::apply(
        [&](auto... field) {
            ([&](const char* name) {
                if (std::string_view(name) == "id") return;
                const auto it = question.find(name);
                if (it == question.end() || it->is_null()) {
                    add(missing, name);
                } else if (!it->is_string()) {
                    add(notText, name);
                }
            }(field.name), ...);
        },
        kampusRecordFields(static_cast<const protocol::SoalJawabanQuis*>(nullptr)));
    if (!missing.empty()) return "kolom tidak ada: " + missing;
    if (!notText.empty()) return "kolom harus berupa teks: " + notText;
    return {};
}

ReadQuestion readQuestion(const Json& item) {
    ReadQuestion read;
    if (!item.is_object()) {
        read.refusal = "bukan objek soal";
        return read;
    }
    if (const auto soal = item.find("soal"); soal != item.end() && soal->is_string()) {
        read.question.soal = soal->get<std::string>();
    }
    read.refusal = fieldProblem(item);
    if (!read.refusal.empty()) return read;

    Json fields = item;
    fields.erase("id");
    protocol::SoalJawabanQuis soal;
    record::decodeInto(fields, soal);  // every field is text by now
    const std::string& letter = soal.jawabanbenar;
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'e') {
        read.refusal = "jawabanbenar \"" + letter + "\" bukan satu huruf a sampai e";
        return read;
    }
    read.question = {soal.soal,
                     {soal.jawaban1, soal.jawaban2, soal.jawaban3, soal.jawaban4, soal.jawaban5},
                     letter[0],
                     soal.link_gambar};
    return read;
}

}  // namespace

ReadResult readJsonQuestions(std::string_view text) {
    ReadResult result;
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        result.problem = syntaxProblem(text);
        return result;
    }
    const auto questions = json.is_object() ? json.find("questions") : json.end();
    if (!json.is_object() || questions == json.end() || !questions->is_array()) {
        result.problem = kNotAnExport;
        return result;
    }
    for (const auto& item : *questions) result.entries.push_back(readQuestion(item));
    return result;
}

}  // namespace kampus::api
