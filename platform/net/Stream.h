// Byte streams for messages: one Serialize(Stream&) template per message writes, reads or measures
// it, the stream type saying which at compile time. Packet data comes from the network and may be
// malicious: every read checks its range or length limit and refuses (returns false), never clamps.
//
//   template <class S> bool Serialize(S& s) {
//       return serializeInt(s, objectId, 0u, kMaxObjectId) && serializeString(s, name, 64);
//   }
//
// Little-endian on the wire. An integer takes as many bytes as its range (max - min) needs.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/net/NetTypes.h"

namespace kampus::net {

// Appends to a byte vector (the vector is the caller's; a write past `limit` fails the stream).
class WriteStream {
public:
    static constexpr bool kWriting = true;
    static constexpr bool kReading = false;
    explicit WriteStream(std::vector<std::uint8_t>& out, std::size_t limit = kMaxMessageBytes)
        : out_(out), limit_(limit) {}
    bool bytes(std::uint8_t* data, std::size_t n) {
        if (out_.size() + n > limit_) return false;
        if (n == 0) return true;
        // resize + memcpy rather than insert: GCC 12 misreads the inlined insert of a few bytes as an
        // overflow and warns in Release builds.
        const std::size_t at = out_.size();
        out_.resize(at + n);
        std::memcpy(out_.data() + at, data, n);
        return true;
    }
    std::size_t size() const { return out_.size(); }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t limit_;
};

// Reads from bytes it does not own (they must outlive the stream).
class ReadStream {
public:
    static constexpr bool kWriting = false;
    static constexpr bool kReading = true;
    explicit ReadStream(std::span<const std::uint8_t> data) : data_(data) {}
    bool bytes(std::uint8_t* out, std::size_t n) {
        if (n > data_.size() - pos_) return false;
        if (n) std::memcpy(out, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    // The unread rest, consumed (for payloads that another layer decodes).
    std::span<const std::uint8_t> takeRest() {
        auto rest = data_.subspan(pos_);
        pos_ = data_.size();
        return rest;
    }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Counts the bytes a message would take, writing nothing.
class MeasureStream {
public:
    static constexpr bool kWriting = true;
    static constexpr bool kReading = false;
    bool bytes(std::uint8_t*, std::size_t n) {
        size_ += n;
        return true;
    }
    std::size_t size() const { return size_; }

private:
    std::size_t size_ = 0;
};

// Bytes needed for an unsigned span of `range`.
constexpr int bytesForRange(std::uint64_t range) {
    return range <= 0xFF ? 1 : range <= 0xFFFF ? 2 : range <= 0xFFFFFFFFull ? 4 : 8;
}

// An integer in [min, max]: written as (value - min) in as few bytes as the range needs. Out of
// range on read refuses; out of range on write is the caller's fault and refuses as well.
template <class S, class T>
bool serializeInt(S& s, T& value, T min, T max) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
    using U = std::make_unsigned_t<T>;
    // Cast back to U after each subtraction: narrow types are promoted to int, which would make the
    // range of a signed 8- or 16-bit field negative (and so 8 bytes wide).
    const std::uint64_t range = std::uint64_t(U(U(max) - U(min)));
    const int width = bytesForRange(range);
    std::uint8_t buf[8] = {};
    if constexpr (S::kWriting) {
        if (value < min || value > max) return false;
        std::uint64_t v = std::uint64_t(U(U(value) - U(min)));
        for (int i = 0; i < width; ++i) buf[i] = std::uint8_t(v >> (8 * i));
        return s.bytes(buf, std::size_t(width));
    } else {
        if (!s.bytes(buf, std::size_t(width))) return false;
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= std::uint64_t(buf[i]) << (8 * i);
        if (v > range) return false;
        value = T(U(U(min) + U(v)));
        return true;
    }
}

// An unsigned 32-bit value in 7-bit groups, low first, the high bit saying more follow: 1 byte below
// 128. A sixth byte, or a fifth with bits past the 32nd, is refused.
template <class S>
bool serializeVarUint(S& s, std::uint32_t& value) {
    if constexpr (S::kWriting) {
        std::uint32_t v = value;
        do {
            std::uint8_t b = std::uint8_t(v & 0x7F);
            v >>= 7;
            if (v) b |= 0x80;
            if (!s.bytes(&b, 1)) return false;
        } while (v);
        return true;
    } else {
        std::uint32_t v = 0;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t b = 0;
            if (!s.bytes(&b, 1)) return false;
            if (i == 4 && (b & 0xF0)) return false;
            v |= std::uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                value = v;
                return true;
            }
        }
        return false;
    }
}

template <class S>
bool serializeBool(S& s, bool& value) {
    std::uint8_t b = value ? 1 : 0;
    if (!serializeInt(s, b, std::uint8_t(0), std::uint8_t(1))) return false;
    value = b != 0;
    return true;
}

// A finite float (NaN and infinities are refused: no peer has a reason to send them).
template <class S>
bool serializeFloat(S& s, float& value) {
    std::uint32_t bits = 0;
    if constexpr (S::kWriting) {
        if (!std::isfinite(value)) return false;
        std::memcpy(&bits, &value, 4);
    }
    if (!serializeInt(s, bits, 0u, 0xFFFFFFFFu)) return false;
    if constexpr (S::kReading) {
        float f;
        std::memcpy(&f, &bits, 4);
        if (!std::isfinite(f)) return false;
        value = f;
    }
    return true;
}

// Bytes of a string, at most `maxLength`; the length is written in the width the limit needs.
template <class S>
bool serializeString(S& s, std::string& value, std::size_t maxLength) {
    std::uint32_t length = std::uint32_t(value.size());
    if (!serializeInt(s, length, 0u, std::uint32_t(maxLength))) return false;
    if constexpr (S::kReading) value.resize(length);
    return s.bytes(reinterpret_cast<std::uint8_t*>(value.data()), length);
}

// An opaque block of bytes (a nested payload), at most `maxLength`.
template <class S>
bool serializeBlob(S& s, std::vector<std::uint8_t>& value, std::size_t maxLength) {
    std::uint32_t length = std::uint32_t(value.size());
    if (!serializeInt(s, length, 0u, std::uint32_t(maxLength))) return false;
    if constexpr (S::kReading) value.resize(length);
    return s.bytes(value.data(), length);
}

template <class S>
bool serializeVec3(S& s, Vec3& v) {
    return serializeFloat(s, v.x) && serializeFloat(s, v.y) && serializeFloat(s, v.z);
}

// A rotation: four finite components of a (nearly) unit quaternion; anything else is refused, since
// a zero or huge quaternion would poison every transform it touches.
template <class S>
bool serializeQuat(S& s, Quat& q) {
    if (!(serializeFloat(s, q.x) && serializeFloat(s, q.y) && serializeFloat(s, q.z) && serializeFloat(s, q.w)))
        return false;
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return n >= 0.81f && n <= 1.21f;
}

// --- values of server/observers calls and synchronised variables ------------------------------
// The supported types: bool, int32_t, uint32_t, int64_t, float, std::string, Vec3, Quat, and (call
// arguments only) ObjectRef, declared in ObjectRef.h.

struct ObjectRef;

template <class S>
bool serializeValue(S& s, bool& v) { return serializeBool(s, v); }
template <class S>
bool serializeValue(S& s, std::int32_t& v) {
    return serializeInt(s, v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}
template <class S>
bool serializeValue(S& s, std::uint32_t& v) { return serializeInt(s, v, 0u, 0xFFFFFFFFu); }
template <class S>
bool serializeValue(S& s, std::int64_t& v) {
    return serializeInt(s, v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}
template <class S>
bool serializeValue(S& s, float& v) { return serializeFloat(s, v); }
template <class S>
bool serializeValue(S& s, std::string& v) { return serializeString(s, v, kMaxStringBytes); }
template <class S>
bool serializeValue(S& s, Vec3& v) { return serializeVec3(s, v); }
template <class S>
bool serializeValue(S& s, Quat& v) { return serializeQuat(s, v); }

template <class T>
concept NetValue = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                   std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                   std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> || std::is_same_v<T, ObjectRef>;

}  // namespace kampus::net
