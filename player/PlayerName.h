// The rule every displayed player name keeps, whoever typed it: 1 to 40 characters (code points of
// valid UTF-8) and no control characters, so a name can neither vanish nor break a name tag's line.
#pragma once

#include <string_view>

namespace kampus {

inline constexpr int kPlayerNameMaxCharacters = 40;

bool IsAcceptablePlayerName(std::string_view name);
// The same rule with another length: 1 to `maxCharacters` code points of valid UTF-8, no control
// characters (a chat line keeps it too, so no line can pose as a second line under another name).
bool IsAcceptableTextLine(std::string_view text, int maxCharacters);

}  // namespace kampus
