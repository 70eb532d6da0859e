// libFuzzer target of what a browser or the class screen puts into the web addresses and headers:
// the certificate key, Range headers and HTTP dates; and the version texts of the published-version
// document. Nothing crashes; what is accepted keeps its promises (a range lies inside the file, a
// date or a version reads back, a key's parts rebuild its text).
#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/certificates/CertificateKey.h"
#include "api/http/ByteRange.h"
#include "api/http/HttpDate.h"
#include "core/Version.h"

using namespace kampus::api;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (std::uint64_t fileSize : {std::uint64_t(0), std::uint64_t(1), std::uint64_t(1000)}) {
        const auto ask = parseRange(text, fileSize);
        if (ask.kind == RangeAsk::Kind::Part) check(ask.range.first <= ask.range.last && ask.range.last < fileSize);
    }
    // An accepted date is a moment the writer spells in a form the reader takes back.
    if (const auto seconds = parseHttpDate(text)) check(parseHttpDate(httpDate(*seconds)) == seconds);

    // The bytes as the text of a key, Base64-encoded as the client does.
    std::vector<char> base64(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(base64.data(), base64.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    if (const auto key = decodeCertificateKey(base64.data())) {
        check(text.find('|') != std::string::npos);
        const std::string rebuilt = text.substr(text.find('|') + 1);
        check(rebuilt == key->fullName + key->subjectName);
    }
    // And the bytes themselves as a key.
    decodeCertificateKey(text);

    if (const auto version = kampus::Version::Parse(text)) {
        check(version->ranks().size() >= 2 && version->ranks().size() <= 4);
        check(kampus::Version::Parse(version->ToString()) == version);
    }
    return 0;
}
