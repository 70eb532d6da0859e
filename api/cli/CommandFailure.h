// How the commands of kampus-api end when they cannot do their work: one line on stderr, exit code 1.
#pragma once

#include <exception>
#include <iostream>
#include <string>

namespace kampus::api {

inline int refuse(const std::string& why) {
    std::cerr << "kampus-api: " << why << "\n";
    return 1;
}

// Runs `body`; a failure it throws (no database, a broken store) is refused like any other.
template <class Body>
int reportingFailures(Body body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}

}  // namespace kampus::api
