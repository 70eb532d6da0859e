// Who is asking: the client sends "Authorization: Bearer <token>" with every request once logged in,
// and the acting user of a request is the one that token names, never a user id from the form.
#pragma once

#include <optional>
#include <string>

#include <httplib.h>

#include "api/accounts/AccountService.h"

namespace kampus::api {

// The token of the Authorization header ("Bearer" in any letter case), or empty.
std::string bearerToken(const httplib::Request& req);

// The user the request's bearer token names; nullopt without a live token.
std::optional<User> actingUser(const httplib::Request& req, AccountService& accounts);

}  // namespace kampus::api
