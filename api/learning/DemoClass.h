// A class to try the learning screens with: the demo lecturer teaches it, the demo students learn in
// it, and it has two published subjects of three modules each (one with a PDF made here, one with a
// video link, one with neither). A second class of the same lecturer starts empty, for copying
// subjects into and enrolling students from a list. Made once; running it again only fills in what
// is missing.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "api/accounts/AccountService.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

inline constexpr const char* kDemoClassName = "Kelas Demo Informatika";
inline constexpr const char* kDemoEmptyClassName = "Kelas Demo Jaringan";

// Files below this folder of the data folder are served under "merapin/" (the bucket base).
std::filesystem::path bucketFolder(const std::string& dataDir);

// Creates what is missing of the demo class, writing its PDFs below `bucketDir`, and tells `out`
// what it did. Needs the demo accounts (seedDemoAccounts) first; without the demo lecturer it only
// says so.
void seedDemoClass(LearningService& learning, AccountService& accounts, const std::filesystem::path& bucketDir,
                   std::ostream& out);

}  // namespace kampus::api
