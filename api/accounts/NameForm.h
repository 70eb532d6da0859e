// How names shown to other users are checked and compared. A name may not hide characters (controls,
// invisible and format characters such as zero-width spaces or bidirectional overrides), and two
// names count as the same when they look the same: compared in their NFKC case-folded form reduced
// to its confusable skeleton, "murid1" with a Cyrillic letter is "murid1".
#pragma once

#include <string>
#include <string_view>

namespace kampus::api {

// True for text that is not valid UTF-8 or holds a control character (Cc), a format character (Cf,
// e.g. U+200B..U+200F, U+202A..U+202E, U+2066..U+2069, U+FEFF, U+00AD), a line or paragraph
// separator, or another default-ignorable (invisible) character.
bool hasHiddenCharacters(std::string_view utf8);

// The comparison form of a name (for text without hidden characters): NFKC case-folded, then the
// confusable skeleton of Unicode's security mechanisms. Empty when the text cannot be read.
std::string nameSkeleton(std::string_view utf8);

}  // namespace kampus::api
