// The certificate download ("play/api/downloadsertifikat.php?e=KEY", the address the class screen
// opens) and the page that checks a certificate's code ("sertifikat.html?kode=CODE"). A certificate
// is given only for a completion the learning records show; anything else gets the same
// "not found" page, whatever was wrong with the key.
#pragma once

#include <string>

#include "api/certificates/CertificateRegistry.h"
#include "api/http/Router.h"
#include "api/learning/LearningService.h"

namespace kampus::api::web {

inline constexpr const char* kCertificateCheckPage = "sertifikat.html";

// `webRoot`: the deployment's web root for the check address printed on the certificate; empty
// takes the address the request came to.
void addCertificatePages(Router& router, LearningService& learning, CertificateRegistry& registry,
                         std::string webRoot);

}  // namespace kampus::api::web
