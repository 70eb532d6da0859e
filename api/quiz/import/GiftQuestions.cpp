// GIFT, the plain-text question bank format: questions separated by blank lines, "//" comment
// lines, "$CATEGORY:" lines, an optional "::title::", the text and an answer block in braces with
// "=" before the right answer and "~" before the wrong ones ("#" starts feedback, dropped here).
// A backslash takes away the meaning of ~ = # { } : and "\n" is a line break.
#include <cctype>
#include <charconv>

#include "api/http/Form.h"
#include "api/quiz/import/FormatReaders.h"
#include "api/quiz/import/PlainText.h"

namespace kampus::api {
namespace {

constexpr auto npos = std::string_view::npos;

// The casts matter: std::isspace is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Where `needle` first stands in `s` at or after `from` outside an escape.
std::size_t findUnescaped(std::string_view s, std::string_view needle, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i) {
        // The character after a backslash is skipped along with it. In "a\{b{" a search for "{"
        // passes index 2 and returns 4.
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i, needle.size()) == needle) return i;
    }
    return npos;
}

// Undoes the escapes in one pass, so an escaped backslash never joins with what follows it. A
// backslash before any other character, or at the very end, stays in the text.
std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (std::string_view("~=#{}:\\").find(next) != npos) {
                out += next;
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// How the texts of one question are cleaned. The mark before the question text sets it, and the
// same value is used for the choices, so "[html]" covers them too.
struct Text {
    bool html = false;
    std::string clean(std::string_view raw) const {
        // Escapes go first, because the block was split on unescaped signs and the backslashes
        // have done their work by now.
        const std::string plain = unescape(raw);
        return html ? htmlToPlainText(plain) : tidyLines(plain);
    }
};

// "[html]" and the other text format marks at the start of a question text.
Text takeFormatMark(std::string_view& s) {
    // Trimming first lets a mark be found after a title and a space. The view is the caller's, so
    // a mark that is found is gone from the text read next; at most one is taken.
    s = trim(s);
    Text text;
    for (const std::string_view mark : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        if (s.substr(0, mark.size()) == mark) {
            text.html = mark == "[html]";
            s.remove_prefix(mark.size());
            break;
        }
    }
    return text;
}

// The word is compared without case and without feedback, so "true#Betul" counts as TRUE.
bool isTrueFalse(std::string_view body) {
    std::string word(trim(body.substr(0, findUnescaped(body, "#"))));
    for (auto& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    return word == "T" || word == "F" || word == "TRUE" || word == "FALSE";
}

// The answer block's choices; `refusal` set when it is not one right answer among wrong ones.
std::vector<Choice> readChoices(std::string_view body, const Text& text, std::string& refusal) {
    // The positions of the unescaped = and ~ signs; each choice runs from one sign to the next, or
    // to the end of the block.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\') {
            ++i;
        } else if (body[i] == '=' || body[i] == '~') {
            starts.push_back(i);
        }
    }
    // Text before the first sign belongs to no choice, so the block is refused rather than the
    // text dropped.
    if (starts.empty() || !trim(body.substr(0, starts.front())).empty()) {
        refusal = "jawaban tidak diawali = atau ~";
        return {};
    }
    std::vector<Choice> choices;
    bool anyWrong = false;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : body.size();
        const bool right = body[starts[k]] == '=';
        // For "=Ya ~Tidak" the signs stand at 0 and 4, so the first item is the three characters
        // "Ya ", trimmed to "Ya".
        std::string_view item = body.substr(starts[k] + 1, end - starts[k] - 1);
        item = trim(item.substr(0, findUnescaped(item, "#")));  // feedback is not kept
        // An arrow in a right answer marks a matching pair, as in "=Jakarta -> Indonesia". A wrong
        // choice may contain one.
        if (right && findUnescaped(item, "->") != npos) {
            refusal = "soal menjodohkan tidak didukung";
            return {};
        }
        // A weight is accepted only when it says the same as the sign: "=%100%" and "~%0%" pass,
        // "~%50%" and "~%-50%" are refused. Without a closing % the weight is empty, fails to
        // parse and is refused as well.
        if (item.substr(0, 1) == "%") {
            const auto close = item.find('%', 1);
            const std::string_view weight = item.substr(1, close == npos ? 0 : close - 1);
            double value = 0;
            const auto [ptr, ec] = std::from_chars(weight.data(), weight.data() + weight.size(), value);
            const bool whole = close != npos && ec == std::errc() && ptr == weight.data() + weight.size();
            if (!whole || value != (right ? 100.0 : 0.0)) {
                refusal = "nilai sebagian (%" + std::string(weight) + "%) tidak didukung; hanya benar atau salah";
                return {};
            }
            item = trim(item.substr(close + 1));
        }
        anyWrong = anyWrong || !right;
        choices.push_back({text.clean(item), right});
    }
    // Several right answers among wrong ones pass here; choiceQuestion refuses them with their
    // count.
    if (!anyWrong) refusal = "soal jawaban singkat (semua jawaban bertanda =) tidak didukung";
    return choices;
}

// Takes one block apart in order: title, format mark, text before the braces, answer block, text
// after. Each refusal from the format mark on leaves with as much of the question text as was
// found.
ReadQuestion readQuestion(std::string_view block) {
    ReadQuestion read;
    std::string_view rest = trim(block);
    if (rest.substr(0, 2) == "::") {
        const auto titleEnd = findUnescaped(rest, "::", 2);
        if (titleEnd == npos) {
            read.refusal = "judul ::...:: tidak ditutup";
            return read;
        }
        rest.remove_prefix(titleEnd + 2);
    }
    const Text text = takeFormatMark(rest);
    const auto open = findUnescaped(rest, "{");
    if (open == npos) {
        read.question.soal = text.clean(rest);
        read.refusal = "tidak ada blok jawaban { ... }";
        return read;
    }
    const auto close = findUnescaped(rest, "}", open + 1);
    const std::string before = text.clean(rest.substr(0, open));
    if (close == npos) {
        read.question.soal = before;
        read.refusal = "kurung kurawal { tidak ditutup";
        return read;
    }
    const std::string_view afterRaw = rest.substr(close + 1);
    // "Ibu kota {=Jakarta ~Bandung} adalah" becomes "Ibu kota _____ adalah"; with nothing after
    // the block the text stays as it is.
    const std::string after = text.clean(afterRaw);
    // A block inside the text is a missing-word question: the gap is shown as a blank.
    const std::string soal = after.empty() ? before : tidyLines(before + " _____ " + after);
    read.question.soal = soal;
    // The raw text is searched, since cleaning has already turned an escaped "\{" into a plain
    // brace.
    if (findUnescaped(afterRaw, "{") != npos) {
        read.refusal = "lebih dari satu blok jawaban";
        return read;
    }
    const std::string_view body = trim(rest.substr(open + 1, close - open - 1));
    // These kinds are named before the choices are read; otherwise readChoices would refuse them
    // with the less helpful message about a missing = or ~.
    if (body.empty()) {
        read.refusal = "soal esai (tanpa pilihan) tidak didukung";
    } else if (body.front() == '#') {
        read.refusal = "soal numerik tidak didukung";
    } else if (isTrueFalse(body)) {
        read.refusal = "soal benar/salah tidak didukung";
    }
    if (!read.refusal.empty()) return read;
    std::string refusal;
    const auto choices = readChoices(body, text, refusal);
    if (!refusal.empty()) {
        read.refusal = refusal;
        return read;
    }
    return choiceQuestion(soal, choices);
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

ReadResult readGiftQuestions(std::string_view text) {
    ReadResult result;
    if (!isValidUtf8(text)) {
        result.problem = "Berkas bukan teks UTF-8; yang bisa diimport: ekspor JSON, GIFT atau Moodle XML";
        return result;
    }
    std::string block;
    // Reads the collected lines as one question and starts afresh. Blank blocks are ignored, so
    // several empty lines in a row add no entries.
    auto endBlock = [&] {
        if (!trim(block).empty()) result.entries.push_back(readQuestion(block));
        block.clear();
    };
    std::size_t from = 0;
    while (from <= text.size()) {
        auto end = text.find('\n', from);
        if (end == npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        const std::string_view trimmed = trim(line);
        // Moved on before the tests below, because both of them continue the loop.
        from = end + 1;
        if (startsWith(trimmed, "//")) continue;  // a comment line does not end the question
        if (trimmed.empty() || startsWith(trimmed, "$CATEGORY:")) {
            endBlock();
            continue;
        }
        block.append(line);
        block += '\n';
    }
    // A last line without a line break leaves its question still in the block.
    endBlock();
    return result;
}

}  // namespace kampus::api
