// A tiny HTTP server for failure cases and for faking a few API endpoints: it answers every request
// with a fixed status and body, or, made with routes, each endpoint (the last part of the path) by
// its own function of the posted form; unknown endpoints get status 404.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kampus::test {

struct FakeReply {
    int status = 200;
    std::string body;
};
// The posted fields by name. A multipart post gives each part's content under its name, and a file
// part also its file name under "NAME:filename" and its type under "NAME:content_type".
using FakeForm = std::map<std::string, std::string>;
// Runs on the server's thread: read only what the test no longer changes.
using FakeRoute = std::function<FakeReply(const FakeForm& form)>;

class FakeHttpServer {
public:
    FakeHttpServer(int status, std::string body, std::string contentType = "application/json");
    explicit FakeHttpServer(std::map<std::string, FakeRoute> routes);
    ~FakeHttpServer();
    int port() const { return port_; }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const;
    // Requests received for one endpoint, e.g. "getuserrole.php".
    int requests(const std::string& endpoint) const;

private:
    struct Impl;
    void listen();
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace kampus::test
