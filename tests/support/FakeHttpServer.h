// A tiny HTTP server for failure cases: it answers every request with a fixed status and body.
#pragma once

#include <memory>
#include <string>

namespace kampus::test {

class FakeHttpServer {
public:
    FakeHttpServer(int status, std::string body, std::string contentType = "application/json");
    ~FakeHttpServer();
    int port() const { return port_; }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace kampus::test
