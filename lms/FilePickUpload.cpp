/*
 * Covers an upload from the file dialog to the server's refusal text. FilePick subscribes to the
 * shared dialog, opens it and hands the chosen path to the caller's callback, which can pass it to
 * PostPickedFile. The dialog's id links the two halves: a completion with another id is ignored.
 */
#include "lms/FilePickUpload.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "lms/FileBytes.h"
#include "lms/ServerRefusal.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"

namespace kampus::lms {

void FilePick::Open(const Component& owner, const FileDialogRequest& request,
                    std::function<void(const std::string& path)> picked) {
    start(owner, request, std::move(picked), FileDialogPurpose::Open);
}

void FilePick::Save(const Component& owner, const FileDialogRequest& request,
                    std::function<void(const std::string& path)> picked) {
    start(owner, request, std::move(picked), FileDialogPurpose::Save);
}

void FilePick::start(const Component& owner, const FileDialogRequest& request,
                     std::function<void(const std::string& path)> picked, FileDialogPurpose purpose) {
    // Drops a pick still pending, whose callback then never runs.
    Stop();
    if constexpr (kAndroid) {
        Log::Warn("The native file picker is not part of this build");
        return;
    }
    dialog_ = &owner.engine().service<FileDialog>();
    // Subscribed before the dialog opens: opening cancels a dialog still open, and that completion
    // belongs to the other owner.
    handle_ = dialog_->onComplete.Subscribe(
        [this, picked = std::move(picked)](const FileDialogResult& result) {
            // Compares with id_ at the time of the completion, not at subscription, when it is
            // still 0.
            if (result.id != id_) return;
            // Listening ends before the callback runs, so a pick started from within the callback
            // is not stopped here.
            Stop();
            if (result.selected()) picked(result.paths.front());
        },
        owner.lifetime());
    id_ = purpose == FileDialogPurpose::Save ? dialog_->SaveFilePanel(request) : dialog_->OpenFilePanel(request);
    Log::Info("Opening");
}

void FilePick::Stop() {
    if (dialog_) dialog_->onComplete.Unsubscribe(handle_);
    dialog_ = nullptr;
    id_ = 0;
}

Promise<HttpResponse> PostPickedFile(const std::string& uri, const Form& fields, const std::string& partField,
                                     const std::string& path, const std::string& contentType) {
    std::string error;
    const std::string bytes = ReadFileBytes(path, error);
    // Bytes read before an error are discarded, so a partial file is never posted; an empty file
    // gives no error and is sent as an empty part.
    if (!error.empty()) {
        Promise<HttpResponse> failed;
        // Status 0 marks a failure that came before any HTTP answer.
        failed.reject({"cannot read " + path + ": " + error, 0, {}});
        return failed;
    }
    const MultipartFile part{partField, std::filesystem::path(path).filename().string(), contentType,
                             {bytes.begin(), bytes.end()}};
    return Api::PostMultipart(uri, fields, part);
}

std::string PictureContentType(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF, which non-ASCII bytes can give. Photo.JPG thus yields .jpg and image/jpeg.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".png") return "image/png";
    if (ext == ".gif") return "image/gif";
    if (ext == ".bmp") return "image/bmp";
    return "application/octet-stream";
}

std::string UploadRefusalMessage(const HttpError& e) {
    // An answer with an empty message falls through to the status text, for example "Server
    // menolak file ini (HTTP 413)".
    if (auto answer = RefusalIn(e); answer && !answer->message.empty())
        return answer->message;
    return "Server menolak file ini (HTTP " + std::to_string(e.status) + ")";
}

}  // namespace kampus::lms
