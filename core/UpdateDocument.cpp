/*
 * Fetches and decodes the published-version document, then hands it to the caller's continuation.
 * The continuation compares versions itself, using PublishedVersion to turn the platform's text
 * into something comparable.
 */
#include "core/UpdateDocument.h"

#include "core/GameVersion.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"

namespace kampus {

void FetchUpdateData(const Component& owner, std::function<void(const protocol::UpdateData&)> onDocument) {
    Http::GetText(GameVersion::chekUpdateUrl())
        .Then(
            owner,
            [onDocument = std::move(onDocument)](const std::string& body) {
                // Decoding yields an empty result for an unreadable body, so the continuation
                // receives complete data or is not called.
                const auto data = record::decode<protocol::UpdateData>(body);
                if (!data) {
                    // The cut keeps a large body, such as an HTML error page, from flooding the
                    // log; substr returns shorter bodies whole.
                    Log::Info("Update information is not readable: " + body.substr(0, 200));
                    return;
                }
                Log::Info("Update information: " + record::encode(*data));
                Log::Info("Published PC version: " + data->RealGamePCVersion);
                Log::Info("Published Android version: " + data->RealGameAndroidVersion);
                onDocument(*data);
            },
            [](const HttpError& e) { Log::Info("Error fetching update information: " + e.message); });
}

// An empty result tells the callers to skip their comparison, so a mistyped version neither offers
// an update nor hides objects.
std::optional<Version> PublishedVersion(const std::string& text) {
    auto version = Version::Parse(text);
    if (!version) Log::Info("Published version is not a version number: " + text);
    return version;
}

}  // namespace kampus
