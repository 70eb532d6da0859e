// How long and how many: the deadlines and counts that keep slow or idle clients from holding the
// API. Every value is a setting of kampus-api; tests shrink them to milliseconds.
#pragma once

#include <chrono>
#include <cstddef>

namespace kampus::api {

struct ServeLimits {
    using Duration = std::chrono::milliseconds;

    // From the first byte of a request to the end of its headers.
    Duration headerTimeout{10'000};
    // From the end of the headers to the end of the body, whatever the rate.
    Duration bodyTimeout{30'000};
    // The same for the routes that take file uploads: 15 MB over a school's shared uplink takes
    // minutes, not seconds. The rate rule below still cuts off a drip.
    Duration uploadBodyTimeout{600'000};
    // Past `bodyRateGrace` into the body, a client must have sent at least `minBodyRate` bytes per
    // second on average, so a drip of single bytes is cut off long before `bodyTimeout`.
    std::size_t minBodyRate = 1024;
    Duration bodyRateGrace{5'000};
    // How long a connection may wait for the first byte of a request (a new one, or the next one
    // on a kept-alive connection).
    Duration keepAliveTimeout{5'000};
    // How long an answer may take to leave, and how long a closing connection is drained so the
    // peer reads the last answer instead of a reset.
    Duration writeTimeout{30'000};
    Duration lingerTimeout{2'000};
    // Open connections from one address; more are answered 503. Generous: a school's whole intake
    // may register at once from behind one NAT, and idle connections cost no thread here.
    std::size_t maxConnectionsPerAddress = 256;
};

}  // namespace kampus::api
