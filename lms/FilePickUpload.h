// Picking one file and uploading it, the pattern every upload of the class screens follows: open the
// process's file dialog, act only on the completion of the dialog opened here (several components
// share the one dialog), then read the file and post it as a multipart form. Asking where to save a
// file goes the same way.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/http/HttpTypes.h"
#include "platform/http/Promise.h"
#include "platform/media/FileDialog.h"

namespace kampus::lms {

// There is no Android build: the native picker's branch only says so.
#ifdef __ANDROID__
inline constexpr bool kAndroid = true;
#else
inline constexpr bool kAndroid = false;
#endif

// One pick at a time for its owner. Listening starts when the dialog opens and ends when that dialog
// completes, whether a file was chosen or not; a completion of another component's dialog is ignored.
class FilePick {
public:
    FilePick() = default;
    FilePick(const FilePick&) = delete;
    FilePick& operator=(const FilePick&) = delete;
    ~FilePick() { Stop(); }

    // Opens the dialog ("Opening" is logged); `picked` runs with the chosen path, not on a cancel.
    void Open(const Component& owner, const FileDialogRequest& request,
              std::function<void(const std::string& path)> picked);
    // The same for the dialog that asks where to save a file: `picked` gets the path to write.
    void Save(const Component& owner, const FileDialogRequest& request,
              std::function<void(const std::string& path)> picked);
    bool listening() const { return dialog_ != nullptr; }
    void Stop();

private:
    void start(const Component& owner, const FileDialogRequest& request,
               std::function<void(const std::string& path)> picked, FileDialogPurpose purpose);

    FileDialog* dialog_ = nullptr;
    FileDialogId id_ = 0;
    EventHandle handle_ = 0;
};

// Reads the whole file at `path` and posts it to `uri` with the text fields, as the part `partField`
// named by the last component of the path, with `contentType`. A file that cannot be read fails the
// promise without a request.
Promise<HttpResponse> PostPickedFile(const std::string& uri, const Form& fields, const std::string& partField,
                                     const std::string& path, const std::string& contentType);

// The content type of a picture by its lower-cased extension: ".jpg" and ".jpeg" image/jpeg,
// ".png", ".gif", ".bmp" theirs, anything else application/octet-stream.
std::string PictureContentType(const std::string& path);

// What a refused upload's answer says: the server's message when the body carries one, else the status.
std::string UploadRefusalMessage(const HttpError& e);

}  // namespace kampus::lms
