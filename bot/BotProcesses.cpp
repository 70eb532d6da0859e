/*
 * Splits a load over forked child processes and joins what they measured. A child runs its share
 * of the players with RunBots and writes its report as text into a pipe. The parent starts all
 * children before it reads the first pipe, so they run at the same time, then parses each text and
 * merges the reports that came through.
 */
#include "bot/BotProcesses.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bot/BotRunner.h"
#include "platform/log/Log.h"

namespace kampus::bot {
namespace {

struct ChildRun {
    pid_t pid = -1;
    int out = -1;  // the child's report arrives here
};

// Returns once the child has closed its end of the pipe, normally by exiting.
std::string readAll(int fd) {
    std::string text;
    char buf[8192];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    return text;
}

// Forks before any engine exists in this process, so the child starts from a clean one.
ChildRun startShare(const BotOptions& share) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    // The child ends inside this branch with _exit, so it never goes on into the parent's loop.
    if (pid == 0) {
        ::close(fds[0]);
        const std::string text = RunBots(share).toText() + "\n";
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

}  // namespace

BotReport RunBotProcesses(const BotOptions& options) {
    if (options.processes <= 1 || options.players <= 1) return RunBots(options);
    // No more processes than players, so no share is empty.
    const int processes = std::min(options.processes, options.players);
    std::vector<ChildRun> children;
    int next = options.firstIndex;
    for (int k = 0; k < processes; ++k) {
        BotOptions share = options;
        share.processes = 1;
        // The first shares take the remainder: 10 players over 3 processes become 4, 3 and 3.
        share.players = options.players / processes + (k < options.players % processes ? 1 : 0);
        share.firstIndex = next;
        // Tokens stay with the bot they were given to, whichever process plays it.
        share.tokens.clear();
        for (int i = 0; i < share.players; ++i) {
            const std::size_t at = std::size_t(next - options.firstIndex + i);
            share.tokens.push_back(at < options.tokens.size() ? options.tokens[at] : "");
        }
        next += share.players;
        ChildRun child = startShare(share);
        if (child.pid < 0) Log::Error("kampus-bot: could not start bot process " + std::to_string(k + 1));
        else children.push_back(child);
    }
    std::vector<BotReport> parts;
    for (ChildRun& c : children) {
        // The pipe is drained before waitpid: a child whose report exceeds the pipe's buffer
        // blocks in write until somebody reads, so waiting first would hang both.
        const std::string text = readAll(c.out);
        ::close(c.out);
        ::waitpid(c.pid, nullptr, 0);
        if (auto report = BotReport::fromText(text)) parts.push_back(std::move(*report));
        else Log::Error("kampus-bot: a bot process ended without its report");
    }
    BotReport merged = MergeReports(parts);
    merged.bots = options.players;  // bots of a process that failed count as never connected
    return merged;
}

}  // namespace kampus::bot
