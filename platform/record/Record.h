// Records: plain structs whose members are named once, for decoding JSON answers on the client and
// for encoding them in kampus-api. One line per record keeps both ends on the same field names.
//
//   struct ServerResponds { std::string result, message; };
//   KAMPUS_RECORD(ServerResponds, result, message)
//
// Decoding rules (the API call convention): members are matched by exact name, unknown members are
// ignored, a missing member (or JSON null) leaves the field as it was, and a member of the wrong JSON
// type makes the whole answer undecodable. Encoding writes the members in declaration order.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/record/ShortestFloat.h"

namespace kampus::record {

using Json = nlohmann::ordered_json;

// Ties a JSON key to the member it fills. The name is a pointer only; KAMPUS_RECORD passes a
// string literal, which lives as long as the program.
template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};

// Deduces M from the member pointer, so the macro need not be told the types of the members.
template <class T, class M>
constexpr Field<T, M> field(const char* name, M T::*member) { return {name, member}; }

// A type is a record when kampusRecordFields(const T*) can be called on it. The lookup goes by the
// argument's namespace, which is why the macro has to stand in the struct's own. The pointer only
// selects the overload and may be null.
template <class T>
concept Record = requires(const T* t) { kampusRecordFields(t); };

// Selects the array branch in both decodeValue and encodeValue; other containers do not match and
// need a branch of their own.
template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

// --- decoding ---------------------------------------------------------------------------------

template <class V>
bool decodeValue(const Json& j, V& out);

// Visits the fields in the order the macro lists them and stops decoding at the first that fails.
// Fields before it have already been written to `out` by then, so a caller who needs all or
// nothing passes a copy, as decodeOver does.
template <Record T>
bool decodeInto(const Json& j, T& out) {
    if (!j.is_object()) return false;
    bool ok = true;
    std::apply([&](auto... f) {
        ((ok = ok && [&] {
            auto it = j.find(f.name);
            if (it == j.end() || it->is_null()) return true;
            // A member that is itself a record comes back to decodeInto from here, so the
            // keep-what-is-missing rule holds at every depth.
            return decodeValue(*it, out.*(f.member));
        }()), ...);
    }, kampusRecordFields(static_cast<const T*>(nullptr)));
    return ok;
}

// The type of the field picks one branch at compile time. bool has to be tested before the
// integers because std::is_integral_v<bool> is true; otherwise JSON true would be refused and
// numbers taken instead.
template <class V>
bool decodeValue(const Json& j, V& out) {
    if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number()) return false;
        // The number's stored kind decides how it is compared with the range of V. An integer too
        // large for 64 bits is parsed as a floating-point number and so arrives in this branch.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (d < double(std::numeric_limits<V>::min()) || d > double(std::numeric_limits<V>::max())) return false;
            // The cast drops the fraction: 3.7 becomes 3 and -3.7 becomes -3.
            out = static_cast<V>(d);
        } else if (j.is_number_unsigned()) {
            // The parser stores integers without a minus sign as unsigned, so ordinary values such
            // as 42 come this way. For an 8-bit unsigned field 255 passes and 256 is refused.
            const auto u = j.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<V>::max())) return false;
            out = static_cast<V>(u);
        } else {
            const auto s = j.get<std::int64_t>();
            // The upper bound is compared as unsigned because the maximum of a 64-bit unsigned V
            // does not fit std::int64_t. The s > 0 test keeps negatives out of that comparison: -5
            // would turn into a huge number and be refused for a signed field. With an unsigned V
            // the lower bound is 0, so -1 fails there.
            if (s < std::int64_t(std::numeric_limits<V>::min()) ||
                (s > 0 && std::uint64_t(s) > std::uint64_t(std::numeric_limits<V>::max())))
                return false;
            out = static_cast<V>(s);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        // Whole numbers count too: 3 decodes into a float field as 3.0.
        if (!j.is_number()) return false;
        out = j.get<V>();
        return true;
    } else if constexpr (IsVector<V>::value) {
        if (!j.is_array()) return false;
        // Collected aside, so a bad element leaves `out` as it was. On success the JSON array
        // replaces the old list; nothing is appended or merged.
        V list;
        list.reserve(j.size());
        for (const auto& e : j) {
            // Each element starts fresh, so members missing from a record element get their
            // defaults, not values from the old list. A null element fails, since only decodeInto
            // skips nulls.
            typename V::value_type item{};
            if (!decodeValue(e, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        // Reached by any type the branches above do not take; one without KAMPUS_RECORD stops the
        // build here with a readable message.
        static_assert(Record<V>, "record member of an unsupported type");
        return decodeInto(j, out);
    }
}

// Decodes `text` over `out` (fields not in the text keep their values). False when the text is not
// JSON or a member has the wrong type; `out` is then left untouched.
template <Record T>
bool decodeOver(std::string_view text, T& out) {
    // The last argument turns exceptions off: a syntax error gives a discarded value, which the
    // next line tests.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return false;
    // Decoding starts from the current values, so members absent from the text survive. A failure
    // halfway spoils only this copy.
    T copy = out;
    if (!decodeInto(j, copy)) return false;
    out = std::move(copy);
    return true;
}

// Decodes a fresh record; nullopt when undecodable.
template <Record T>
std::optional<T> decode(std::string_view text) {
    // Value-initialised, so a member missing from the text holds its default initialiser or zero,
    // not garbage.
    T value{};
    if (!decodeOver(text, value)) return std::nullopt;
    return value;
}

// --- encoding ---------------------------------------------------------------------------------

template <class V>
Json encodeValue(const V& v) {
    if constexpr (IsVector<V>::value) {
        // Made an array explicitly: a default Json is null, and an empty vector has to be written
        // as [].
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(encodeValue(e));
        return arr;
    } else if constexpr (Record<V>) {
        Json obj = Json::object();
        // ordered_json keeps keys in the order they are inserted, so this walk over the fields
        // fixes the order of the output.
        std::apply([&](auto... f) { ((obj[f.name] = encodeValue(v.*(f.member))), ...); },
                   kampusRecordFields(static_cast<const V*>(nullptr)));
        return obj;
    } else if constexpr (std::is_same_v<V, float>) {
        // Json stores a double, and a float widened as it stands would be written with its extra
        // digits. A double field goes through the last branch unchanged.
        return Json(shortestFloatValue(v));
    } else {
        return Json(v);
    }
}

// Writes compact text without spaces or line breaks. dump() throws when a string is not valid
// UTF-8.
template <Record T>
std::string encode(const T& v) { return encodeValue(v).dump(); }

}  // namespace kampus::record

// --- the macro ----------------------------------------------------------------------------------
#define KAMPUS_RECORD_EXPAND(x) x
// The key is the member's exact spelling, so renaming a member changes the JSON. The leading ::
// lets the macro be used from any namespace.
#define KAMPUS_RECORD_F(T, m) ::kampus::record::field(#m, &T::m)
// Yields its 31st argument. KAMPUS_RECORD_PICK puts the members in front of a descending list of
// macro names, so each member shifts that list by one: three members leave the 28th name,
// KAMPUS_RECORD_3, in place 31.
#define KAMPUS_RECORD_N(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                        _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, N, ...) N
// Ends the chain: the last member gets no comma after it.
#define KAMPUS_RECORD_1(T, a) KAMPUS_RECORD_F(T, a)
// Each of these emits one member and hands the rest to the macro one shorter, because a macro
// cannot call itself. KAMPUS_RECORD_EXPAND forces another scan, so that preprocessors which pass
// __VA_ARGS__ on as one argument still split it.
#define KAMPUS_RECORD_2(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_1(T, __VA_ARGS__))
#define KAMPUS_RECORD_3(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_2(T, __VA_ARGS__))
#define KAMPUS_RECORD_4(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_3(T, __VA_ARGS__))
#define KAMPUS_RECORD_5(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_4(T, __VA_ARGS__))
#define KAMPUS_RECORD_6(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_5(T, __VA_ARGS__))
#define KAMPUS_RECORD_7(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_6(T, __VA_ARGS__))
#define KAMPUS_RECORD_8(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_7(T, __VA_ARGS__))
#define KAMPUS_RECORD_9(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_8(T, __VA_ARGS__))
#define KAMPUS_RECORD_10(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_9(T, __VA_ARGS__))
#define KAMPUS_RECORD_11(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_10(T, __VA_ARGS__))
#define KAMPUS_RECORD_12(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_11(T, __VA_ARGS__))
#define KAMPUS_RECORD_13(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_12(T, __VA_ARGS__))
#define KAMPUS_RECORD_14(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_13(T, __VA_ARGS__))
#define KAMPUS_RECORD_15(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_14(T, __VA_ARGS__))
#define KAMPUS_RECORD_16(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_15(T, __VA_ARGS__))
#define KAMPUS_RECORD_17(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_16(T, __VA_ARGS__))
#define KAMPUS_RECORD_18(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_17(T, __VA_ARGS__))
#define KAMPUS_RECORD_19(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_18(T, __VA_ARGS__))
#define KAMPUS_RECORD_20(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_19(T, __VA_ARGS__))
#define KAMPUS_RECORD_21(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_20(T, __VA_ARGS__))
#define KAMPUS_RECORD_22(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_21(T, __VA_ARGS__))
#define KAMPUS_RECORD_23(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_22(T, __VA_ARGS__))
#define KAMPUS_RECORD_24(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_23(T, __VA_ARGS__))
#define KAMPUS_RECORD_25(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_24(T, __VA_ARGS__))
#define KAMPUS_RECORD_26(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_25(T, __VA_ARGS__))
#define KAMPUS_RECORD_27(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_26(T, __VA_ARGS__))
#define KAMPUS_RECORD_28(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_27(T, __VA_ARGS__))
#define KAMPUS_RECORD_29(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_28(T, __VA_ARGS__))
#define KAMPUS_RECORD_30(T, a, ...) KAMPUS_RECORD_F(T, a), KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_29(T, __VA_ARGS__))
// Holds up to 30 members; with 31 the picked argument would be a member's name instead of a macro.
// A longer limit needs a new numbered macro, one more parameter in KAMPUS_RECORD_N and one more
// entry at the head of this list.
#define KAMPUS_RECORD_PICK(...)                                                                      \
    KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_N(__VA_ARGS__, KAMPUS_RECORD_30, KAMPUS_RECORD_29,            \
        KAMPUS_RECORD_28, KAMPUS_RECORD_27, KAMPUS_RECORD_26, KAMPUS_RECORD_25, KAMPUS_RECORD_24,    \
        KAMPUS_RECORD_23, KAMPUS_RECORD_22, KAMPUS_RECORD_21, KAMPUS_RECORD_20, KAMPUS_RECORD_19,    \
        KAMPUS_RECORD_18, KAMPUS_RECORD_17, KAMPUS_RECORD_16, KAMPUS_RECORD_15, KAMPUS_RECORD_14,    \
        KAMPUS_RECORD_13, KAMPUS_RECORD_12, KAMPUS_RECORD_11, KAMPUS_RECORD_10, KAMPUS_RECORD_9,     \
        KAMPUS_RECORD_8, KAMPUS_RECORD_7, KAMPUS_RECORD_6, KAMPUS_RECORD_5, KAMPUS_RECORD_4,         \
        KAMPUS_RECORD_3, KAMPUS_RECORD_2, KAMPUS_RECORD_1))

// Names the members of record T (in declaration order). Place it right after the struct, in the
// struct's namespace.
#define KAMPUS_RECORD(T, ...)                                                                        \
    [[maybe_unused]] inline auto kampusRecordFields(const T*) {                                      \
        return std::make_tuple(KAMPUS_RECORD_EXPAND(KAMPUS_RECORD_PICK(__VA_ARGS__)(T, __VA_ARGS__))); \
    }
