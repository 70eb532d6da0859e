// The certificate as a one-page PDF (A4 landscape): who completed which subject, in which class,
// with which lecturer and when, the verification code and the address of the page that checks it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/certificates/CertificateRegistry.h"

namespace kampus::api {

std::vector<std::uint8_t> certificatePdf(const Certificate& certificate, const std::string& checkAddress);

// "24 Desember 2026" (the UTC date).
std::string indonesianDate(std::int64_t unixSeconds);

}  // namespace kampus::api
