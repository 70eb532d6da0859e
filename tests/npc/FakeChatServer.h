// A stand-in for the chat-completions service: records every request it receives and answers with
// whatever the test set last.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kampus::test {

class FakeChatServer {
public:
    struct Received {
        std::string body, authorization, contentType;
    };

    FakeChatServer() {
        server_.Post("/v1/chat/completions", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            received_.push_back({req.body, req.get_header_value("Authorization"), req.get_header_value("Content-Type")});
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // One request per connection: a kept-alive client would hold the server's stop for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs is lost and the join would never return.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~FakeChatServer() {
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/chat/completions"; }
    void answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    // A completion whose first choice says `content`.
    void reply(const std::string& content) {
        nlohmann::json j = {{"id", "chatcmpl-1"},
                            {"object", "chat.completion"},
                            {"created", 1700000000},
                            {"model", "gpt-3.5-turbo-16k"},
                            {"choices", {{{"index", 0},
                                          {"message", {{"role", "assistant"}, {"content", content}}},
                                          {"logprobs", nullptr},
                                          {"finish_reason", "stop"}}}},
                            {"usage", {{"prompt_tokens", 10}, {"completion_tokens", 5}, {"total_tokens", 15}}}};
        answer(200, j.dump());
    }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    int status_ = 200;
    std::string body_ = "{}";
};

}  // namespace kampus::test
