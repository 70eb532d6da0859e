/*
 * Replaces a module's PDF in an order that keeps its path usable: check the lecturer, store the
 * new file, switch the row, and only then release the old file.
 */
#include "api/learning/MaterialUpload.h"

#include "api/learning/Teaching.h"

namespace kampus::api {

std::optional<UploadRefusal> MaterialUpload::setModulePdf(const User& user, std::string_view moduleId,
                                                          std::string_view pdf) {
    const auto id = parseId(moduleId);
    if (!id) return UploadRefusal{400, kBadIdText};
    const auto module = learning_.subjects().findModule(*id);
    if (!module) return UploadRefusal{404, "Modul tidak ditemukan"};
    const auto subject = learning_.subjects().find(module->subjectId);
    if (!subject || !teaches(learning_.classes(), user, subject->classId)) return UploadRefusal{403, kNotYourModule};

    UploadRefusal refusal;
    const auto stored = uploads_.storePdf(pdf, kMaterialFolder, refusal);
    if (!stored) return refusal;
    std::string previous;
    try {
        store_.transaction([&](Sql& sql) {
            // Read again inside the transaction: the path may have changed since the module was
            // looked up, and the file released afterwards must be the one this update replaced.
            const auto row = sql.runOne("SELECT pdf_path FROM modules WHERE id = ?", {*id});
            if (!row) throw std::runtime_error("the module was deleted meanwhile");
            previous = row->text(0);
            sql.run("UPDATE modules SET pdf_path = ? WHERE id = ?", {*stored, *id});
        });
    } catch (...) {
        // No row points at the new file if the transaction fails, so it is dropped before the
        // error goes on.
        uploads_.discard(*stored);
        throw;
    }
    uploads_.releaseIfUnused(previous);
    return std::nullopt;
}

}  // namespace kampus::api
