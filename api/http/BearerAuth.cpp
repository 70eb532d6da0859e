/*
 * Works out which user a request acts for, from its Authorization header and, on some endpoints, a
 * token field. bearerToken() reads the header, and the other functions build on it.
 * actingUserNamedIn() and requiredUser() apply the same check of the named user but differ in how
 * they refuse: the first throws status 200 failures, the second 401 and 403.
 */
#include "api/http/BearerAuth.h"

#include "api/accounts/AccountRules.h"
#include "api/learning/LearningRecords.h"

namespace kampus::api {

std::string bearerToken(const httplib::Request& req) {
    // A repeated header is ambiguous, so it counts as no token at all.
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

std::string actingToken(const ApiRequest& request, AccountService& accounts, std::string_view tokenField) {
    const std::string bearer = bearerToken(request.http);
    const std::string& field = request.field(tokenField);
    // With neither header nor field this is empty, and the caller must cope with an empty token.
    if (bearer.empty()) return field;
    // Equal tokens need no lookup; the two below run only when the texts differ.
    if (field.empty() || field == bearer) return bearer;
    // Two logins of one user carry different tokens; only different users are a conflict.
    const auto headerUser = accounts.userForToken(bearer);
    const auto fieldUser = accounts.userForToken(field);
    if (!headerUser || !fieldUser || headerUser->id != fieldUser->id) {
        throw HttpFailure(200, "The token field and the Authorization header name different users");
    }
    return bearer;
}

User actingUserNamedIn(const ApiRequest& request, AccountService& accounts, std::string_view userIdField) {
    const std::string token = actingToken(request, accounts);
    auto user = token.empty() ? std::nullopt : accounts.userForToken(token);
    if (!user) throw HttpFailure(200, "Invalid or expired token, please log in again");
    const std::string& named = request.field(userIdField);
    if (!named.empty() && parseId(named) != user->id) {
        throw HttpFailure(200, "The " + std::string(userIdField) + " field names another user than the login token");
    }
    return *user;
}

User requiredUser(const ApiRequest& request, AccountService& accounts, std::string_view userIdField) {
    // Only the header counts here: a token field in the form is not consulted.
    const auto user = actingUser(request.http, accounts);
    if (!user) throw HttpFailure(401, "Invalid or expired token, please log in again");
    const std::string& named = request.field(userIdField);
    if (!named.empty() && parseId(named) != user->id) {
        throw HttpFailure(403, "The " + std::string(userIdField) + " field names another user than the login token");
    }
    return *user;
}

}  // namespace kampus::api
