// Moodle XML: <quiz> holding <question type="..."> elements. Multiple-choice questions become ours;
// category entries only sort a bank and are skipped; every other type is refused by question.
// A document type declaration is refused outright: no entity of the file is ever expanded and
// nothing outside it is ever read.
#include <expat.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "api/quiz/import/FormatReaders.h"
#include "api/quiz/import/PlainText.h"

namespace kampus::api {
namespace {

// Counts the elements already open, so the 33rd nested one stops the parse.
constexpr std::size_t kMaxDepth = 32;  // a question bank needs five levels
constexpr const char* kNoDoctype = "Berkas XML dengan DOCTYPE tidak diterima";

// Expat passes names and values in turn, ended by a null. A missing attribute reads the same as an
// empty one.
std::string attribute(const XML_Char** attrs, std::string_view name) {
    for (std::size_t i = 0; attrs[i]; i += 2) {
        if (name == attrs[i]) return attrs[i + 1];
    }
    return {};
}

std::string refusalOfType(const std::string& type) {
    if (type.empty()) return "tipe soal tidak disebut";
    if (type == "truefalse") return "soal benar/salah tidak didukung";
    if (type == "shortanswer") return "soal jawaban singkat tidak didukung";
    if (type == "numerical") return "soal numerik tidak didukung";
    if (type == "matching") return "soal menjodohkan tidak didukung";
    if (type == "essay") return "soal esai tidak didukung";
    if (type == "description") return "deskripsi, bukan soal; hapus dari berkas";
    return "tipe soal \"" + type + "\" tidak didukung";
}

// Text as collected from the file. It is converted only when asked for, once all its pieces have
// arrived.
struct FormattedText {
    std::string raw;
    bool html = false;
    std::string plain() const { return html ? htmlToPlainText(raw) : tidyLines(raw); }
};

struct Answer {
    FormattedText text;
    std::string fraction;
};

// Builds questions from expat's callbacks. path_ holds the names of the open elements, and its
// size tells the level: quiz at 0, question at 1, questiontext and answer at 2, their text at 3. A
// question's parts gather in the members until its end tag, when finishQuestion turns them into an
// entry.
class Reader {
public:
    explicit Reader(XML_Parser parser) : parser_(parser) {}

    void start(const XML_Char* name, const XML_Char** attrs) {
        const std::string_view element(name);
        const std::size_t depth = path_.size();
        // Pushed before any check, so that each end tag has its own name to pop, even after a
        // failure.
        path_.emplace_back(element);
        if (depth == kMaxDepth) {
            fail("Berkas XML bersarang terlalu dalam");
        } else if (depth == 0 && element != "quiz") {
            fail("Berkas XML bukan kumpulan soal: elemen teratas harus <quiz>");
        } else if (depth == 1 && element == "question") {
            // Everything kept for the previous question is reset, or its answers and html flag
            // would carry over.
            inQuestion_ = true;
            type_ = attribute(attrs, "type");
            questionText_ = {};
            answers_.clear();
        } else if (inQuestion_ && depth == 2 && element == "questiontext") {
            questionText_.html = attribute(attrs, "format") == "html";
        } else if (inQuestion_ && depth == 2 && element == "answer") {
            answers_.push_back({{"", attribute(attrs, "format") == "html"}, attribute(attrs, "fraction")});
        } else if (inQuestion_ && depth == 3 && element == "text") {
            const std::string& parent = path_[depth - 1];
            // Pointing into answers_ holds because a new answer starts only at level 2, after this
            // text element has closed.
            if (parent == "questiontext") collecting_ = &questionText_.raw;
            if (parent == "answer") collecting_ = &answers_.back().text.raw;
            // The path's size while this element is innermost, which is 4. A tag nested in the
            // text ends at size 5 and so does not stop the collecting.
            collectingDepth_ = depth + 1;
        }
    }

    void end() {
        if (path_.empty()) return;
        if (path_.size() == collectingDepth_) collecting_ = nullptr;
        path_.pop_back();
        // Only the quiz element is left open, so the element just closed was the question itself.
        if (inQuestion_ && path_.size() == 1) {
            inQuestion_ = false;
            finishQuestion();
        }
    }

    void text(const XML_Char* s, int length) {
        // Expat may deliver one text in several calls, so pieces are appended. Text outside the
        // wanted elements, such as indentation, finds no target and is dropped.
        if (collecting_) collecting_->append(s, std::size_t(length));
    }

    // The first problem wins. XML_FALSE makes the stop final, so XML_Parse returns an error and
    // the feeding loop ends.
    void fail(std::string problem) {
        if (result_.problem.empty()) result_.problem = std::move(problem);
        XML_StopParser(parser_, XML_FALSE);
    }

    ReadResult& result() { return result_; }

private:
    void finishQuestion() {
        if (type_ == "category") return;
        const std::string soal = questionText_.plain();
        // An unsupported type still becomes an entry, which keeps file order and lets the refusal
        // name the question.
        if (type_ != "multichoice") {
            ReadQuestion refused;
            refused.question.soal = soal;
            refused.refusal = refusalOfType(type_);
            result_.entries.push_back(std::move(refused));
            return;
        }
        std::vector<Choice> choices;
        for (const auto& a : answers_) {
            double fraction = 0;
            const auto [ptr, ec] = std::from_chars(a.fraction.data(), a.fraction.data() + a.fraction.size(), fraction);
            // The whole attribute must be a number: "100" and "0" pass, while "33.333", "-50" and
            // a missing fraction refuse the question.
            const bool number = ec == std::errc() && ptr == a.fraction.data() + a.fraction.size();
            if (!number || (fraction != 100.0 && fraction != 0.0)) {
                ReadQuestion refused;
                refused.question.soal = soal;
                refused.refusal = "nilai sebagian (fraction=\"" + a.fraction + "\") tidak didukung; hanya 100 atau 0";
                result_.entries.push_back(std::move(refused));
                return;
            }
            choices.push_back({a.text.plain(), fraction == 100.0});
        }
        result_.entries.push_back(choiceQuestion(soal, choices));
    }

    XML_Parser parser_;
    ReadResult result_;
    std::vector<std::string> path_;
    bool inQuestion_ = false;
    std::string type_;
    FormattedText questionText_;
    std::vector<Answer> answers_;
    std::string* collecting_ = nullptr;
    std::size_t collectingDepth_ = 0;
};

Reader& readerOf(void* userData) { return *static_cast<Reader*>(userData); }

}  // namespace

ReadResult readMoodleXmlQuestions(std::string_view bytes) {
    // With no encoding given, expat goes by the file's own declaration. The parser is declared
    // before the reader, which keeps a plain pointer to it, and so outlives it.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                                              &XML_ParserFree);
    if (!parser) return {{}, "Berkas XML tidak dapat dibaca"};
    Reader reader(parser.get());
    // The handlers are plain C callbacks that cannot capture, so they get the reader through this
    // pointer.
    XML_SetUserData(parser.get(), &reader);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetStartDoctypeDeclHandler(parser.get(), [](void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        readerOf(user).fail(kNoDoctype);
    });
    XML_SetEntityDeclHandler(parser.get(), [](void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                              const XML_Char*, const XML_Char*, const XML_Char*) {
        readerOf(user).fail(kNoDoctype);
    });
    XML_SetElementHandler(
        parser.get(), [](void* user, const XML_Char* name, const XML_Char** attrs) { readerOf(user).start(name, attrs); },
        [](void* user, const XML_Char*) { readerOf(user).end(); });
    XML_SetCharacterDataHandler(parser.get(),
                                [](void* user, const XML_Char* s, int length) { readerOf(user).text(s, length); });

    // Fed in pieces that fit expat's int lengths; the upload limit keeps files far smaller anyway.
    constexpr std::size_t kPiece = 1 << 20;
    bool ok = true;
    // The <= lets an empty file through once, so that expat reports it as an error.
    for (std::size_t at = 0; ok && at <= bytes.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, bytes.size() - at);
        const bool last = at + length >= bytes.size();
        ok = XML_Parse(parser.get(), bytes.data() + at, int(length), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
        // A file of exactly 1048576 bytes ends with the first piece; without the break an empty
        // second piece would go to a finished parser and fail.
        if (last) break;
    }
    ReadResult& result = reader.result();
    // A stop made by fail() also ends up here, and its own message must not be replaced by
    // expat's.
    if (!ok && result.problem.empty()) {
        result.problem = "XML tidak valid (baris " + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                         "): " + XML_ErrorString(XML_GetErrorCode(parser.get()));
    }
    // A file is read whole or not at all: questions found before the fault are dropped.
    if (!result.problem.empty()) result.entries.clear();
    // The result is a reference into the reader, so without the move it would be copied.
    return std::move(result);
}

}  // namespace kampus::api
