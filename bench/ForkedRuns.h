#pragma once
// What the programs that fly many levels share: reading their numbers and level lists, and
// flying each level in a child process of its own (the game keeps its state in process-wide
// statics, so two runs never share a process).

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::bench {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

// "A-B" or "N,N,...", every number from 1.
inline bool ParseLevels(std::string_view text, std::vector<int>& levels) {
    levels.clear();
    const size_t dash = text.find('-');
    if (dash != std::string_view::npos) {
        int from = 0, to = 0;
        if (!ParseNumber(text.substr(0, dash), from) || !ParseNumber(text.substr(dash + 1), to) || from < 1 ||
            to < from)
            return false;
        for (int level = from; level <= to; ++level) levels.push_back(level);
        return true;
    }
    while (true) {
        const size_t comma = text.find(',');
        int level = 0;
        if (!ParseNumber(text.substr(0, comma), level) || level < 1)
            return false;
        levels.push_back(level);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// Runs work(i) for i in [0, count) in child processes, at most `jobs` at once; each child hands
// back the text work returns through a pipe. done(i, text) is told in the order the children were
// started; a child that failed or said nothing gives `failed(i)` instead.
inline void RunForked(size_t count, int jobs, const char* program,
                      const std::function<std::string(size_t)>& work,
                      const std::function<std::string(size_t)>& failed,
                      const std::function<void(size_t, const std::string&)>& done) {
    struct Child {
        pid_t Pid;
        int Pipe;
        size_t Index;
    };
    std::vector<Child> running;
    size_t next = 0;
    const auto reap = [&](const Child& child) {
        std::string text;
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(child.Pipe, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        close(child.Pipe);
        int status = 0;
        waitpid(child.Pid, &status, 0);
        if (text.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            text = failed(child.Index);
        done(child.Index, text);
    };
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::fprintf(stderr, "%s: ", program);
                std::perror("pipe");
                std::exit(1);
            }
            std::fflush(stdout);
            const pid_t pid = fork();
            if (pid < 0) {
                std::fprintf(stderr, "%s: ", program);
                std::perror("fork");
                std::exit(1);
            }
            if (pid == 0) {
                close(fds[0]);
                const std::string text = work(next);
                const ssize_t written = write(fds[1], text.data(), text.size());
                close(fds[1]);
                _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
            }
            close(fds[1]);
            running.push_back({pid, fds[0], next++});
        }
        // The oldest child first: the results come out in order.
        reap(running.front());
        running.erase(running.begin());
    }
}

}  // namespace sortie::bench
