// A page starts no processes: in the browser there is no system dialog to start, and the FileDialog
// service uses the in-window browser (no zenity or kdialog is ever found on PATH).
#include "platform/media/SystemFileDialog.h"

#include "platform/log/Log.h"

namespace kampus {

std::unique_ptr<SystemFileDialog> SystemFileDialog::Start(const std::vector<std::string>& argv) {
    Log::Warn("The browser build starts no file dialog program" + (argv.empty() ? std::string() : " (" + argv[0] + ")"));
    return nullptr;
}

SystemFileDialog::SystemFileDialog(std::string program, pid_t pid, int output, int pidfd)
    : program_(std::move(program)), pid_(pid), output_(output), pidfd_(pidfd) {}

SystemFileDialog::~SystemFileDialog() = default;

bool SystemFileDialog::poll() { return true; }

void SystemFileDialog::waitIo(int) const {}

}  // namespace kampus
