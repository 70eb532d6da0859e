// The one byte range of a Range header ("bytes=0-99", "bytes=500-", "bytes=-200") that the bucket
// answers with 206. Several ranges, other units and malformed headers are ignored (the whole file
// goes out with 200), as HTTP allows; a well-formed range that lies past the end is refused (416).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kampus::api {

struct ByteRange {
    std::uint64_t first = 0, last = 0;  // inclusive
    std::uint64_t length() const { return last - first + 1; }
};

struct RangeAsk {
    enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
    ByteRange range;  // for Part: clipped to the file
};

// What `header` asks of a file of `size` bytes.
RangeAsk parseRange(std::string_view header, std::uint64_t size);

}  // namespace kampus::api
