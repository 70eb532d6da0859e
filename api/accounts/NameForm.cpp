#include "api/accounts/NameForm.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <vector>

namespace kampus::api {
namespace {

using UText16 = std::vector<UChar>;

bool toUtf16(std::string_view utf8, UText16& out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), int32_t(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    out.assign(std::size_t(length), 0);
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, utf8.data(), int32_t(utf8.size()), &status);
    return U_SUCCESS(status);
}

std::string toUtf8(const UText16& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), int32_t(text.size()), &status);
    std::string out(std::size_t(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, text.data(), int32_t(text.size()), &status);
    return U_SUCCESS(status) ? out : std::string();
}

bool isHidden(UChar32 c) {
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR: return true;
        default: return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

struct CloseSpoof {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// A checker per thread: ICU makes no promise for one checker shared between threads.
USpoofChecker* spoofChecker() {
    thread_local std::unique_ptr<USpoofChecker, CloseSpoof> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, CloseSpoof> opened(uspoof_open(&status));
        if (U_FAILURE(status)) opened.reset();
        return opened;
    }();
    return checker.get();
}

UText16 skeletonOf(USpoofChecker* checker, const UText16& text) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeleton(checker, 0, text.data(), int32_t(text.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    UText16 skeleton(static_cast<std::size_t>(length));
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(checker, 0, text.data(), int32_t(text.size()), skeleton.data(), length, &status);
    return U_SUCCESS(status) ? skeleton : UText16();
}

// NFKC with case folding: compatibility forms (full-width letters) and letter case fall away.
UText16 casefolded(const UText16& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
    if (U_FAILURE(status)) return {};
    // Folding can lengthen the text (ß becomes ss): measure again when the first guess is short.
    UText16 folded(text.size() * 2 + 8);
    int32_t length =
        unorm2_normalize(fold, text.data(), int32_t(text.size()), folded.data(), int32_t(folded.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        folded.resize(std::size_t(length));
        status = U_ZERO_ERROR;
        length = unorm2_normalize(fold, text.data(), int32_t(text.size()), folded.data(), int32_t(folded.size()),
                                  &status);
    }
    if (U_FAILURE(status)) return {};
    folded.resize(std::size_t(length));
    return folded;
}

}  // namespace

bool hasHiddenCharacters(std::string_view utf8) {
    UText16 text;
    if (!toUtf16(utf8, text)) return true;
    for (int32_t i = 0; i < int32_t(text.size());) {
        UChar32 c;
        U16_NEXT(text.data(), i, int32_t(text.size()), c);
        if (c < 0 || U_IS_SURROGATE(c) || isHidden(c)) return true;
    }
    return false;
}

std::string nameSkeleton(std::string_view utf8) {
    UText16 text;
    if (!toUtf16(utf8, text)) return {};
    USpoofChecker* checker = spoofChecker();
    if (!checker) return {};
    // Case folding maps a capital of another script to its own small letter, which may look
    // nothing like the Latin letter its capital imitates (Cyrillic М folds to м, not m): such
    // capitals are replaced by their look-alike first. Latin capitals fold as usual (I to i).
    UText16 prepared;
    for (int32_t i = 0; i < int32_t(text.size());) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, int32_t(text.size()), c);
        UErrorCode status = U_ZERO_ERROR;
        if ((u_isupper(c) || u_istitle(c)) && uscript_getScript(c, &status) != USCRIPT_LATIN) {
            const UText16 one = skeletonOf(checker, UText16(text.begin() + start, text.begin() + i));
            prepared.insert(prepared.end(), one.begin(), one.end());
        } else {
            prepared.insert(prepared.end(), text.begin() + start, text.begin() + i);
        }
    }
    return toUtf8(skeletonOf(checker, casefolded(prepared)));
}

}  // namespace kampus::api
