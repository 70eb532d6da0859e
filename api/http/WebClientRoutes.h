// GET and HEAD of "play/…": the browser build of the client (its page, kampus.js, kampus.wasm and
// kampus.data) from the folder given to kampus-api with --web-client. "play/" is the page itself.
// The API's own "play/api/…" endpoints are exact routes and answer before these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "api/files/Bucket.h"
#include "api/http/Router.h"

namespace kampus::api {

inline constexpr std::string_view kWebClientBasePath = "play/";

// The Content-Type of a file of the browser build by its extension (letter case ignored); the
// browser compiles WebAssembly while it downloads only when it comes as application/wasm.
std::string webClientContentType(const std::filesystem::path& file);

void addWebClientRoutes(Router& router, const Bucket& folder);

}  // namespace kampus::api
