// The desktop's own file dialog as a child process (zenity or kdialog): started without a shell,
// so a title or folder arrives as one argument whatever it holds; its standard output, read without
// blocking the frame, carries the chosen path. The process is reaped when it ends and killed when
// its owner gives up on it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/media/FileDialog.h"

namespace kampus {

class SystemFileDialog {
public:
    // Starts argv[0], found on PATH. Null, with a log line, when it could not be started.
    static std::unique_ptr<SystemFileDialog> Start(const std::vector<std::string>& argv);
    ~SystemFileDialog();
    SystemFileDialog(const SystemFileDialog&) = delete;
    SystemFileDialog& operator=(const SystemFileDialog&) = delete;

    // Reads what the dialog printed so far and reaps it if it has ended; true once it has.
    bool poll();
    // Once poll() returned true: the chosen path, empty when the user cancelled.
    const std::string& chosenPath() const { return chosen_; }
    // Once poll() returned true: the dialog ended neither with a choice nor with a cancel (it
    // could not show itself, or was killed), so the user has not answered yet.
    bool failed() const { return failed_; }
    // Blocks up to `ms` for output or the end of the process.
    void waitIo(int ms) const;

private:
    SystemFileDialog(std::string program, pid_t pid, int output, int pidfd);
    void readOutput();
    // `exitCode` -1: killed, or reaped by someone else.
    void finish(int exitCode);

    std::string program_;
    pid_t pid_;
    int output_;  // read end of the child's standard output; -1 once closed
    int pidfd_;
    bool ended_ = false;
    bool failed_ = false;
    std::string printed_;
    std::string chosen_;
};

// The argument lists of the two dialogs for one request (argv[0] first): choosing a file to open, or
// where to save one (zenity asks before replacing a file itself).
std::vector<std::string> zenityArguments(const FileDialogRequest& request,
                                         FileDialogPurpose purpose = FileDialogPurpose::Open);
std::vector<std::string> kdialogArguments(const FileDialogRequest& request,
                                          FileDialogPurpose purpose = FileDialogPurpose::Open);

// The full path of an executable `name` in one of PATH's folders, or empty.
std::string findOnPath(const std::string& name);

}  // namespace kampus
