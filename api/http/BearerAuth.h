// Who is asking: the client sends "Authorization: Bearer <token>" with every request once logged in,
// and the acting user of a request is the one that token names, never a user id from the form.
#pragma once

#include <optional>
#include <string>

#include <httplib.h>

#include "api/accounts/AccountService.h"
#include "api/http/Router.h"

namespace kampus::api {

// The token of the Authorization header ("Bearer" in any letter case), or empty.
std::string bearerToken(const httplib::Request& req);

// The user the request's bearer token names; nullopt without a live token.
std::optional<User> actingUser(const httplib::Request& req, AccountService& accounts);

// The token an endpoint with a `token` field (or another `tokenField`) acts with: the bearer token when the header is sent,
// else the field. A request whose header and field name different users (or one names nobody) is
// refused with a "failed" answer, so a token field can never act for someone else.
std::string actingToken(const ApiRequest& request, AccountService& accounts, std::string_view tokenField = "token");

// The acting user of an endpoint whose form also names a user (`user_id`, as older clients send it):
// the token's user, always. A field that names anyone else is refused, never obeyed; an empty one
// is fine. Without a live token the request is refused too (a "failed" answer either way).
User actingUserNamedIn(const ApiRequest& request, AccountService& accounts, std::string_view userIdField);

// The same rule for endpoints whose client reads only the HTTP status (uploads, quiz authoring):
// the bearer token's user, refused with 401 without a live token and 403 when the field names
// someone else.
User requiredUser(const ApiRequest& request, AccountService& accounts, std::string_view userIdField);

}  // namespace kampus::api
