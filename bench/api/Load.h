// Load generation for the API benchmarks: keep-alive clients posting as fast as answers come back,
// at a set pace, or each running a scripted session, with every request's time recorded.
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

// One client's whole script on its keep-alive connection; it counts the requests it wants timed
// with timeOne into `tally`.
using Session = std::function<void(httplib::Client& client, int index, LoadResult& tally)>;

// `clients` threads, each with one keep-alive connection, starting `session` together and running
// it to its end; the tallies are merged and `seconds` is the time until the last one ended.
LoadResult runSessions(int port, int clients, const Session& session);

// Sends one request and counts it in a thread's own tally: done with its latency, or failed.
// Returns whether it counted as done.
bool timeOne(LoadResult& tally, const std::function<bool()>& send);

// `perSecond` requests a second spread over `threads` threads, each request on a fresh connection
// from a loopback source address of its own (127.0.0.2 …), for `seconds`.
LoadResult runPaced(int port, int threads, double perSecond, double seconds, const Request& request);

// A form post; true for status 200 with `expect` in the body (any body when `expect` is empty).
bool postExpecting(httplib::Client& client, const std::string& path, const std::string& body,
                   const std::string& expect);

}  // namespace kampus::bench
