/*
 * Turns CSV text into records with a single pass over the characters, then picks one column from
 * them. The parser keeps whether a field was quoted, because the extraction strips stray quotes
 * only from unquoted fields.
 */
#include "lms/CsvFields.h"

#include "lms/FileBytes.h"
#include "platform/log/Log.h"

namespace kampus::lms {

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());

    std::vector<CsvRecord> records;
    CsvRecord record;
    CsvField field;
    bool inQuotes = false;
    // Tells a last line without a line break from the end of a file that closes with one, which
    // must not add an empty record.
    bool fieldStarted = false;  // the record has a field (an empty line still counts as one)
    auto endField = [&] {
        record.push_back(std::move(field));
        field = {};
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            // Inside quotes a doubled quote adds one quote and skips its partner, so "a""b" gives
            // a"b; a single quote ends the quoted part.
            if (c != '"') field.text += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field.text += text[++i];
            else inQuotes = false;
            continue;
        }
        // A quote opens a quoted field only at the field's start; later in an unquoted field it is
        // ordinary text.
        if (c == '"' && field.text.empty() && !field.quoted) {
            field.quoted = inQuotes = fieldStarted = true;
        } else if (c == ',') {
            endField();
            fieldStarted = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one break, and a lone CR ends a record too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
        } else {
            field.text += c;
            fieldStarted = true;
        }
    }
    // The last line may end without a line break.
    if (fieldStarted || !record.empty()) endRecord();
    return records;
}

namespace {

// For example, ab" becomes ab, and a field of nothing but quotes becomes empty.
std::string TrimQuotes(const std::string& s) {
    const std::size_t first = s.find_first_not_of('"');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of('"') - first + 1);
}

}  // namespace

std::vector<std::string> ExtractFieldFromCsvFile(const std::string& filePath, std::size_t fieldIndex) {
    std::string error;
    const std::vector<CsvRecord> records = ParseCsv(ReadFileBytes(filePath, error));
    std::vector<std::string> names;
    // Starts at 1 to pass over the header record.
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i].size() <= fieldIndex) continue;
        const CsvField& f = records[i][fieldIndex];
        names.push_back(f.quoted ? f.text : TrimQuotes(f.text));
    }
    if (!error.empty()) Log::Warn("Error reading CSV file: " + error);
    return names;
}

}  // namespace kampus::lms
