// A subject copied into a class: a new subject, published at once, after the target class's last
// one, with each module (name, description, PDF path, video link, in their order) and a copy of
// each module's quiz (settings and questions; no attempts). One transaction: a failure part way leaves nothing behind.
// Copied modules share the PDF paths of the originals; no file is copied here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/Clock.h"
#include "api/store/Store.h"

namespace kampus::api {

// The new subject's id, owned by `ownerId`; nullopt (with `problem` set) when the subject does not
// exist or is below its effective minimum of modules. The caller has checked who may copy what where.
std::optional<std::int64_t> copySubject(Store& store, const Clock& clock, std::int64_t subjectId,
                                        std::int64_t targetClassId, std::int64_t ownerId, std::string& problem);

}  // namespace kampus::api
