/*
 * Publishes and lists announcements by working on the store directly. Each command opens the
 * store, builds the upload and announcement services on top of it, runs its own body with them and
 * lets everything go again. The body's return value becomes the exit code, and a refusal inside
 * the body ends the command early.
 */
#include "api/cli/InformasiCommands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "api/cli/CommandFailure.h"
#include "api/cli/LearningCommands.h"
#include "api/informasi/InformasiService.h"
#include "api/learning/DemoClass.h"
#include "api/store/Store.h"

namespace kampus::api {
namespace {

// Runs `body` with the announcement service over the given store, reporting failures to stderr.
template <class Body>
int withInformasi(const StoreLocation& where, const UploadLimits& limits, Body body) {
    return reportingFailures([&] {
        // Each object is built from those above it. Locals are destroyed in reverse order, so the
        // store, clock and bucket outlast the services that were given them.
        auto store = openStore(where.dataDir, where.databaseUrl, 1);
        SystemClock clock;
        const Bucket bucket(bucketFolder(where.dataDir));
        BucketUploads uploads(bucket, *store, limits);
        InformasiService informasi(*store, clock, uploads);
        UserTable users(*store);
        return body(informasi, users);
    });
}

}  // namespace

int runInfoAdd(const StoreLocation& where, const InformasiToAdd& toAdd, const UploadLimits& limits) {
    return withInformasi(where, limits, [&](InformasiService& informasi, UserTable& users) {
        NewInformasi added{toAdd.text, std::nullopt, std::nullopt};
        if (!toAdd.author.empty()) {
            // A name that matches no account stops the command before anything is added, so a
            // typing error never publishes under the operator.
            added.author = findAccount(users, toAdd.author);
            if (!added.author) return refuse("no account has the e-mail or user name " + toAdd.author);
        }
        if (!toAdd.pictureFile.empty()) {
            std::ifstream in(toAdd.pictureFile, std::ios::binary);
            if (!in) return refuse("cannot read " + toAdd.pictureFile);
            // An empty but readable file still sets the picture to an empty string, which is not
            // the same as no picture.
            added.picture = std::string(std::istreambuf_iterator<char>(in), {});
        }
        UploadRefusal refusal;
        const auto id = informasi.add(added, refusal);
        if (!id) return refuse("announcement not added: " + refusal.message);
        std::cout << *id << "\n";
        return 0;
    });
}

int runInfoList(const StoreLocation& where) {
    // Default limits will do here, since listing uploads nothing.
    return withInformasi(where, UploadLimits{}, [&](InformasiService& informasi, UserTable&) {
        const auto list = informasi.all();
        if (list.empty()) std::cout << "no announcements yet\n";
        for (const auto& i : list) {
            std::cout << i.id << "\t" << i.datetimeadded << "\t" << (i.linkfoto.empty() ? "-" : i.linkfoto) << "\t"
                      << i.text << "\n";
        }
        return 0;
    });
}

}  // namespace kampus::api
