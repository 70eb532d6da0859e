/*
 * Builds the one request that records a material attempt, shared by the PDF viewer and the video
 * button; callers attach their own handlers to the returned promise.
 */
#include "lms/MateriAttempt.h"

#include "lms/KelasManager.h"
#include "platform/engine/Engine.h"

namespace kampus::lms {

Promise<protocol::ServerResponds> PostMateriAttempt(const KelasManager& kelas) {
    // Subject and module are read at the moment of the call.
    return Api::Post<protocol::ServerResponds>(kelas.domainSetting.ApiBase + protocol::kAttemptMateriPdfUrl,
                                               {{"materikelas_id", kelas.Muridmaterikelas_idlast},
                                                {"modulkelas_id", kelas.MuridModulIdlast},
                                                {"user_id", kelas.engine().prefs().GetString("id")}});
}

}  // namespace kampus::lms
