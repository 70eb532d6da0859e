/*
 * Answers which servers a scene has and takes in servers that announce themselves. The fixed list
 * never changes after construction and is read without a lock, while the announced list is shared
 * between callers and is touched only under the mutex. Nothing runs in the background: silent
 * servers are dropped at the start of each listing and each accepted announcement. A server
 * therefore stays listed only by announcing again before the silence limit.
 */
#include "api/directory/ServerDirectory.h"

#include <sodium.h>

#include <algorithm>

#include "api/auth/Sodium.h"
#include "platform/log/Log.h"

namespace kampus::api {
namespace {

constexpr std::size_t kMaxSceneLength = 100;
constexpr std::chrono::seconds kSilenceLimit{protocol::kServerHeartbeatTimeoutSeconds};

// Host and port are compared as text, so a host name and the IP address behind it count as two
// servers, and so do the ports "80" and "080".
bool sameServer(const protocol::AddressList& a, const protocol::AddressList& b) {
    return a.ip == b.ip && a.port == b.port;
}

}  // namespace

// Checks length and characters only; nothing is looked up. Colons let a bare IPv6 address through,
// while square brackets, blanks and slashes are refused.
bool isValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == ':';
    });
}

bool isValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    // Five digits reach at most 99999, so `value` cannot overflow. "65535" passes, "65536" and "0"
    // fail the range test, and "00080" counts as 80.
    int value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// The clock is kept by reference and must outlive the directory.
ServerDirectory::ServerDirectory(const Clock& clock, SceneServers fixed, std::string secret)
    : clock_(clock), fixed_(std::move(fixed)), secret_(std::move(secret)) {}

void ServerDirectory::dropSilent(Clock::TimePoint now) {
    // The caller must hold the mutex. A server silent for exactly the limit is already dropped.
    std::erase_if(announced_, [&](const Announced& a) { return now - a.lastHeard >= kSilenceLimit; });
}

bool sharedSecretMatches(std::string_view secret, std::string_view given) {
    // Without this test an unset secret would match an empty one sent by a caller.
    if (secret.empty()) return false;
    // Comparing digests of equal length in constant time tells nothing about how much of it matched.
    ensureSodium();
    unsigned char a[crypto_hash_sha256_BYTES], b[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(a, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_hash_sha256(b, reinterpret_cast<const unsigned char*>(given.data()), given.size());
    return sodium_memcmp(a, b, sizeof a) == 0;
}

protocol::ServerListInfo ServerDirectory::list(std::string_view scene) {
    protocol::ServerListInfo info;
    // Fixed servers go in first and so keep their place ahead of the announced ones.
    if (auto it = fixed_.find(scene); it != fixed_.end()) info.address_list = it->second;
    {
        std::lock_guard lock(mutex_);
        dropSilent(clock_.now());
        for (const auto& a : announced_) {
            if (a.scene != scene) continue;
            // A server that is both fixed and announced is listed once.
            const bool listed = std::any_of(info.address_list.begin(), info.address_list.end(),
                                            [&](const auto& known) { return sameServer(known, a.address); });
            if (!listed) info.address_list.push_back(a.address);
        }
    }
    if (info.address_list.empty()) {
        info.result = protocol::kFailed;
        info.message = "No server found for this scene";
    } else {
        info.result = protocol::kSuccess;
        info.message = "Servers found";
    }
    return info;
}

protocol::ServerResponds ServerDirectory::announce(std::string_view scene, std::string_view ip,
                                                   std::string_view port, std::string_view secret) {
    if (secret_.empty()) return {protocol::kFailed, "Server registration is not enabled"};
    // The secret is tested before the other fields, so a caller without it gets the same answer
    // whatever else was sent.
    if (!sharedSecretMatches(secret_, secret)) {
        Log::Warn("server registration refused: wrong secret");
        return {protocol::kFailed, "Wrong server secret"};
    }
    if (scene.empty() || scene.size() > kMaxSceneLength) return {protocol::kFailed, "Scene name is missing or too long"};
    if (!isValidHost(ip)) return {protocol::kFailed, "Server address is not valid"};
    if (!isValidPort(port)) return {protocol::kFailed, "Server port is not valid"};

    const protocol::AddressList address{std::string(ip), std::string(port)};
    const auto now = clock_.now();
    std::lock_guard lock(mutex_);
    // Dropping comes before the search, so a server that returns after the limit is added at the
    // end and logged as new, while one that kept announcing holds its place.
    dropSilent(now);
    // The scene is part of the identity: one server announcing two scenes has two entries, each
    // with its own time.
    auto it = std::find_if(announced_.begin(), announced_.end(),
                           [&](const Announced& a) { return a.scene == scene && sameServer(a.address, address); });
    if (it != announced_.end()) {
        it->lastHeard = now;
    } else {
        announced_.push_back({std::string(scene), address, now});
        Log::Info("server registered for " + std::string(scene) + ": " + address.ip + ":" + address.port);
    }
    return {protocol::kSuccess, "Server registered"};
}

}  // namespace kampus::api
