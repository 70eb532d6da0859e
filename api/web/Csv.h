// CSV downloads (RFC 4180: comma separated, CRLF line ends, a cell with a comma, quote or line break
// in double quotes with quotes doubled). A cell that a spreadsheet would take for a formula (it
// starts with = + - @, a tab or a carriage return) gets a leading apostrophe, so opening the file
// never runs what a user typed into a name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kampus::api::web {

std::string csvCell(std::string_view text);
// The cells joined by commas, ended with CRLF.
std::string csvRow(const std::vector<std::string>& cells);

}  // namespace kampus::api::web
