// Question texts as our cards show them: plain text, lines trimmed, no runs of blank lines.
#pragma once

#include <string>
#include <string_view>

namespace kampus::api {

// Trims every line and the whole, and keeps at most one blank line in a row.
std::string tidyLines(std::string_view text);

// HTML as question banks hold it, as plain text: tags dropped (line breaks and paragraph ends
// become new lines), character references decoded, then tidied.
std::string htmlToPlainText(std::string_view html);

}  // namespace kampus::api
