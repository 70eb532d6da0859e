// Load generation for bench_api: keep-alive clients posting as fast as answers come back, or at a
// set pace, with every request's time recorded.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <vector>

namespace kampus::bench {

struct LoadResult {
    long done = 0, failed = 0;
    double seconds = 0;
    std::vector<double> latenciesMs;  // of the requests that counted

    double perSecond() const { return seconds > 0 ? double(done) / seconds : 0.0; }
    // p in [0, 100]; 0 when nothing counted.
    double percentileMs(double p) const;
};

// Builds and sends one request on `client` (the n-th of client number `index`); true when its
// answer counts as done.
using Request = std::function<bool(httplib::Client& client, int index, long n)>;

// `clients` threads, each with one keep-alive connection, sending back to back for `seconds`.
LoadResult runLoad(int port, int clients, double seconds, const Request& request);

// `perSecond` requests a second spread over `threads` threads, each request on a fresh connection
// from a loopback source address of its own (127.0.0.2 …), for `seconds`.
LoadResult runPaced(int port, int threads, double perSecond, double seconds, const Request& request);

// A form post; true for status 200 with `expect` in the body (any body when `expect` is empty).
bool postExpecting(httplib::Client& client, const std::string& path, const std::string& body,
                   const std::string& expect);

}  // namespace kampus::bench
