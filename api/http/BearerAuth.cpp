#include "api/http/BearerAuth.h"

#include "api/accounts/AccountRules.h"

namespace kampus::api {

std::string bearerToken(const httplib::Request& req) {
    if (req.get_header_value_count("Authorization") != 1) return "";
    const std::string header = trimmed(req.get_header_value("Authorization"));
    const auto space = header.find(' ');
    if (space == std::string::npos || accountKey(header.substr(0, space)) != "bearer") return "";
    return trimmed(std::string_view(header).substr(space + 1));
}

std::optional<User> actingUser(const httplib::Request& req, AccountService& accounts) {
    const std::string token = bearerToken(req);
    if (token.empty()) return std::nullopt;
    return accounts.userForToken(token);
}

}  // namespace kampus::api
