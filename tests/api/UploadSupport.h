// What the upload tests send and look at: real sample files (a PDF, a PNG), multipart bodies as a
// browser builds them, a lecturer's web session, and a listing of a folder to compare before/after.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/api/ApiHarness.h"

namespace kampus::test {

// A one-page PDF whose page shows `line`; a `side` × `side` PNG.
std::string samplePdf(const std::string& line = "Materi");
std::string samplePng(int side = 4);

struct FilePart {
    std::string field, fileName, contentType, bytes;
};
inline constexpr const char* kTestBoundary = "----kampusTestBoundary7MA4YWxk";
// A multipart/form-data body with boundary kTestBoundary; a part with an empty content type goes
// without the header, as the client's question import sends it.
std::string multipartBody(const Fields& fields, const std::vector<FilePart>& files);
inline std::string multipartType() { return std::string("multipart/form-data; boundary=") + kTestBoundary; }

// Every regular file below `root` (relative path -> content), the SQLite files left out (they change
// with every write).
std::map<std::string, std::string> folderListing(const std::filesystem::path& root);

// Signs a lecturer in on the web pages; the session's Cookie header value and its form token.
struct WebSession {
    std::string cookie, formToken;
};
WebSession webSession(ApiHarness& api, const std::string& login, const std::string& password);

}  // namespace kampus::test
