#include "tests/support/RoomCalls.h"

#include <httplib.h>

#include <chrono>

#include "platform/record/Record.h"
#include "protocol/Accounts.h"

namespace kampus::test {
namespace {

const std::string kApi = "/play/api/";

}  // namespace

std::string logInToken(int port, const std::string& email, const std::string& password) {
    httplib::Client http("127.0.0.1", port);
    const auto answer = http.Post(kApi + "token.php", httplib::Params{{"email", email}, {"password", password}});
    // Without an answer there is no body to read, so that is tested first; no answer and an
    // undecodable body both end as an empty token.
    const auto login = answer ? record::decode<protocol::TokenResponse>(answer->body) : std::nullopt;
    return login ? login->token : std::string();
}

protocol::ClassRoomInfo roomCall(int port, const char* endpoint, const RoomLecturer& who) {
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(std::chrono::seconds(30));
    const auto answer =
        http.Post(kApi + endpoint, httplib::Params{{"room_creator", who.username}, {"login_token", who.token}});
    protocol::ClassRoomInfo info;
    // The order matters: the status and body may be read only once an answer is known to exist.
    if (!answer || answer->status != 200 || !record::decodeOver(answer->body, info)) info.result = protocol::kFailed;
    return info;
}

}  // namespace kampus::test
