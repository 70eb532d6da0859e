/*
 * Runs a dialog program as a child process and turns its output and exit status into a chosen
 * path, a cancel or a failure. Start connects the child's standard output to a pipe. Repeated poll
 * calls drain that pipe and, once the child has been reaped, finish settles the result. waitIo
 * sleeps until there is something for poll to do.
 */
#include "platform/media/SystemFileDialog.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/log/Log.h"

extern char** environ;

namespace kampus {
namespace fs = std::filesystem;
namespace {

// More than any path; a dialog printing more is not answering with a path.
constexpr std::size_t kMaxOutput = 64 * 1024;

}  // namespace

std::unique_ptr<SystemFileDialog> SystemFileDialog::Start(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log::Warn(std::string("Could not open the file dialog: ") + std::strerror(errno));
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The dialog gets no terminal input, its output goes to us, and none of our sockets or files.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate on standard output stays open in the child, while both original pipe ends are
    // closed there.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::vector<std::string> args = argv;
    std::vector<char*> cargs;
    // The pointers refer into args, which must not change until the spawn call has returned.
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, cargs.data(), environ);
    // The parent's write end is closed next; as long as it stayed open, reading would never reach
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawnp returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) {
        ::close(pipeFds[0]);
        Log::Warn("Could not start " + args[0] + ": " + std::strerror(rc));
        return nullptr;
    }
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    // -1 where the system cannot provide one; poll still notices the end through waitpid.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    return std::unique_ptr<SystemFileDialog>(new SystemFileDialog(args[0], pid, pipeFds[0], pidfd));
}

SystemFileDialog::SystemFileDialog(std::string program, pid_t pid, int output, int pidfd)
    : program_(std::move(program)), pid_(pid), output_(output), pidfd_(pidfd) {}

SystemFileDialog::~SystemFileDialog() {
    // After reaping, the process number may belong to another process, so it is signalled only
    // while the child is unreaped. Waiting after the kill leaves no zombie.
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (output_ >= 0) ::close(output_);
    if (pidfd_ >= 0) ::close(pidfd_);
}

void SystemFileDialog::readOutput() {
    char buffer[4096];
    while (output_ >= 0) {
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n > 0) {
            // Past the limit the output is still read but dropped, because a full pipe would block
            // the child and it would never end.
            if (printed_.size() < kMaxOutput) printed_.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // the dialog closed its output
            ::close(output_);
            output_ = -1;
        }
        return;  // EAGAIN: nothing more for now
    }
}

bool SystemFileDialog::poll() {
    if (ended_) return true;
    readOutput();
    int status = 0;
    const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
    // 0 means the dialog is still running, and an interrupted call is simply tried again at the
    // next poll.
    if (reaped == 0 || (reaped < 0 && errno == EINTR)) return false;
    ended_ = true;
    readOutput();  // what it wrote just before it ended
    // Reaped elsewhere (reaped < 0): how it ended is unknown, which counts as a failure.
    finish(reaped == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return true;
}

void SystemFileDialog::finish(int exitCode) {
    std::string path = printed_;
    // Only one line ending is removed, so "/a/b.pdf" plus a newline gives "/a/b.pdf".
    if (path.ends_with('\n')) path.pop_back();
    if (path.ends_with('\r')) path.pop_back();
    // Status 0 with nothing printed falls through, leaves failed_ false and so counts as a cancel.
    if (exitCode == 0 && !path.empty() && printed_.size() < kMaxOutput) {
        std::error_code ec;
        chosen_ = fs::absolute(path, ec).lexically_normal().string();
        return;
    }
    // 1 is how both dialogs say "cancelled".
    failed_ = exitCode != 0 && exitCode != 1;
    if (failed_)
        Log::Warn("The file dialog " + program_ + " ended " +
                  (exitCode >= 0 ? "with status " + std::to_string(exitCode) : std::string("without an exit status")));
}

void SystemFileDialog::waitIo(int ms) const {
    pollfd fds[2];
    nfds_t count = 0;
    if (output_ >= 0) fds[count++] = {output_, POLLIN, 0};
    // This descriptor becomes readable when the process ends, which wakes the wait even if the
    // output was closed earlier.
    if (pidfd_ >= 0) fds[count++] = {pidfd_, POLLIN, 0};
    // With neither descriptor open this returns at once, without sleeping.
    if (count > 0) ::poll(fds, count, ms);
}

}  // namespace kampus
