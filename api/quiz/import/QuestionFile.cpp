/*
 * Judges a question file as a whole before anything is imported. readQuestionFile picks the format
 * from the first bytes, hands the bytes to that format's reader, then runs the shared checks on
 * the entries the reader has not refused. The result carries a problem with the whole file, a list
 * of refused questions, or questions ready to import; a single refusal empties the accepted list.
 * Messages name a question by its number and a short excerpt of its text.
 */
#include "api/quiz/import/QuestionFile.h"

#include "api/quiz/PictureMarker.h"
#include "api/quiz/import/FormatReaders.h"

namespace kampus::api {
namespace {

constexpr std::size_t kNameChars = 40;  // of a question's text in a message

// substr clamps on short input, so a file of fewer than three bytes just fails the comparison and
// comes back whole.
std::string_view withoutUtf8Bom(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

// The first `chars` characters (UTF-8 sequences kept whole) on one line, with "…" when cut.
std::string excerpt(std::string_view text, std::size_t chars) {
    std::string out;
    std::size_t count = 0, i = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool continuation = (c & 0xC0) == 0x80;
        // Only a byte that starts a character is counted, and the limit is tested at the next
        // start, so the last character keeps its continuation bytes. With chars = 2, "aéb" keeps
        // 'a' and both bytes of 'é', then stops at 'b'.
        if (!continuation && count++ == chars) break;
        out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : char(c);
    }
    // A text of exactly `chars` characters leaves the loop with i at its size and gets no
    // ellipsis.
    if (i < text.size()) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\xE2\x80\xA6";
    }
    return out;
}

bool containsNul(const NewQuestion& q) {
    auto has = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if (has(q.soal) || has(q.picturePath)) return true;
    for (const auto& o : q.options) {
        if (has(o)) return true;
    }
    return false;
}

// Why the question's pictures cannot be taken; empty when every one names a bucket file.
std::string pictureProblem(const NewQuestion& q, const PictureExists& pictureExists) {
    if (!q.picturePath.empty() && !pictureExists(q.picturePath)) {
        return "gambar soal \"" + q.picturePath + "\" bukan berkas yang ada di penyimpanan";
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const auto path = markedPicture(q.options[i]);
        if (path && !pictureExists(*path)) {
            return "gambar pilihan " + std::string(1, char('a' + i)) + " \"" + *path +
                   "\" bukan berkas yang ada di penyimpanan";
        }
    }
    return {};
}

// The checks every format shares; empty when the question may be imported.
std::string sharedProblem(const NewQuestion& q, const PictureExists& pictureExists) {
    // Only the first reason found is reported. The bucket is asked last, once the text itself has
    // passed.
    if (containsNul(q)) return "teks berisi karakter NUL";
    if (auto problem = questionProblem(q)) return *problem;
    return pictureProblem(q, pictureExists);
}

}  // namespace

const char* formatName(QuestionFormat format) {
    switch (format) {
        case QuestionFormat::Json: return "JSON";
        case QuestionFormat::Gift: return "GIFT";
        case QuestionFormat::MoodleXml: return "Moodle XML";
    }
    return "";
}

QuestionFormat detectFormat(std::string_view bytes) {
    // UTF-16 is for XML only (its declaration says so); GIFT and our JSON are UTF-8.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return QuestionFormat::MoodleXml;
    for (const char c : withoutUtf8Bom(bytes)) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '{') return QuestionFormat::Json;
        if (c == '<') return QuestionFormat::MoodleXml;
        break;
    }
    // An empty or all-blank file ends here too, so GIFT is the fallback and does not mean the
    // content was recognised.
    return QuestionFormat::Gift;
}

std::string questionName(std::size_t number, std::string_view text) {
    std::string name = "Soal " + std::to_string(number);
    if (!text.empty()) name += " (\"" + excerpt(text, kNameChars) + "\")";
    return name;
}

std::string describe(const RefusedQuestion& refused) {
    return questionName(refused.number, refused.start) + ": " + refused.reason;
}

QuestionFile readQuestionFile(std::string_view bytes, const PictureExists& pictureExists, std::size_t maxQuestions) {
    QuestionFile file;
    file.format = detectFormat(bytes);
    ReadResult read;
    switch (file.format) {
        case QuestionFormat::Json: read = readJsonQuestions(withoutUtf8Bom(bytes)); break;
        case QuestionFormat::Gift: read = readGiftQuestions(withoutUtf8Bom(bytes)); break;
        // The XML reader gets the bytes with their byte order mark, which the other two readers
        // never see.
        case QuestionFormat::MoodleXml: read = readMoodleXmlQuestions(bytes); break;
    }
    if (!read.problem.empty()) {
        file.problem = std::move(read.problem);
        return file;
    }
    if (read.entries.empty()) {
        file.problem = "Berkas tidak berisi soal";
        return file;
    }
    // Counts refused entries too, and comes before the loop so that an oversized file causes no
    // picture lookups. With a limit of 500, 500 entries pass and 501 do not.
    if (read.entries.size() > maxQuestions) {
        file.problem = "Berkas berisi " + std::to_string(read.entries.size()) + " soal; paling banyak " +
                       std::to_string(maxQuestions) + " soal dalam satu import";
        return file;
    }
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        auto& entry = read.entries[i];
        // A refusal from the reader stands and skips the shared checks.
        if (entry.refusal.empty()) entry.refusal = sharedProblem(entry.question, pictureExists);
        if (!entry.refusal.empty()) {
            // Keeps the full text; questionName shortens it when a message is built.
            file.refused.push_back({i + 1, entry.question.soal, std::move(entry.refusal)});
        } else {
            file.questions.push_back(std::move(entry.question));
        }
    }
    // One refused question keeps the whole file out.
    if (!file.refused.empty()) file.questions.clear();
    return file;
}

}  // namespace kampus::api
