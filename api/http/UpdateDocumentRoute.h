// The published-version document, "update2.html" under the web root: JSON with the four members of
// UpdateData, kept in an operator's file (--update-document) that is read at every request, so a new
// release is published by editing the file. Without a file the built-in version is published (with
// no links), which tells every client that nothing newer exists.
#pragma once

#include <string>

#include "api/http/Router.h"

namespace kampus::api {

// The document of `file`; throws std::runtime_error, with a message for the operator, when it cannot
// be read or is not an UpdateData document.
std::string readUpdateDocument(const std::string& file);
// The document kampus-api publishes without a file: the version this tree builds, no links.
std::string builtInUpdateDocument();

// `file` empty: the built-in document. A file that became unreadable answers 503 (and is logged).
void addUpdateDocumentRoute(Router& router, const std::string& file);

}  // namespace kampus::api
