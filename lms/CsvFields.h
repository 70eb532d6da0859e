// Reading one column of a CSV file (the batch member add reads the user names of its second column).
// The text is read as RFC 4180 describes it, so that a spreadsheet's export with a quoted
// "Surname, Name" column cannot shift the other columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kampus::lms {

struct CsvField {
    std::string text;
    bool quoted = false;  // written between double quotes in the file
};
using CsvRecord = std::vector<CsvField>;

// Records of the text: fields end at commas, records at LF or CR LF; a quoted field may hold commas,
// line breaks and doubled quotes (one quote each). A UTF-8 byte-order mark at the start is skipped.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// Field `fieldIndex` (0-based) of every record after the header line, in file order. A record with
// too few fields (an empty line has one) is skipped; an unquoted field loses the double quotes at its
// start and its end. When the file cannot be read, "Error reading CSV file: " and the reason are
// logged and the names read so far are returned.
std::vector<std::string> ExtractFieldFromCsvFile(const std::string& filePath, std::size_t fieldIndex);

}  // namespace kampus::lms
