// The value of the shortest text that reads back as the same float, as the standard library's
// to_chars(float) writes it: 0.3f becomes 0.3, not 0.30000001192092896. Written on printf and strtof
// because not every standard library has floating-point to_chars (the browser build's has not).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kampus::record {

inline double shortestFloatValue(float v) {
    if (!std::isfinite(v)) return double(v);
    // The nearest decimal of n digits is the one to try: if any n-digit decimal reads back as v,
    // the nearest one does too. Nine digits always read back.
    char text[32];
    int digits = 1;
    for (; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, double(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    // to_chars takes the shorter of the fixed and the scientific form (fixed on a tie), and its fixed
    // form of a whole number prints every digit of the float's exact value.
    if (exponent >= digits - 1) {
        const int scientific = digits + (digits > 1 ? 1 : 0) + 2 + int(std::max<std::size_t>(2, std::to_string(exponent).size()));
        if (exponent + 1 <= scientific) return double(v);
    }
    return std::strtod(text, nullptr);
}

}  // namespace kampus::record
