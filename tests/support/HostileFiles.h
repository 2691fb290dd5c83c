#pragma once
// What a hostile or careless user may leave under a name a reader opens: made in a scratch
// folder of the test's own, never anything under /dev itself.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sortie::testing {

// One thing standing where a file is expected.
struct Hostile {
    const char* Name;
    // Makes it at `at`; a file's content is `bytes`.
    void (*Make)(const std::filesystem::path& at, size_t bytes);
};

inline void MakeFolder(const std::filesystem::path& at, size_t) {
    std::filesystem::create_directories(at);
}
inline void MakeFifo(const std::filesystem::path& at, size_t) {
    ::mkfifo(at.c_str(), 0600);
}
inline void MakeLinkToZeroDevice(const std::filesystem::path& at, size_t) {
    std::filesystem::create_symlink("/dev/zero", at);
}
inline void MakeLinkToFolder(const std::filesystem::path& at, size_t) {
    std::filesystem::create_directories(at.parent_path() / "a-folder");
    std::filesystem::create_symlink(at.parent_path() / "a-folder", at);
}
inline void MakeLinkToFifo(const std::filesystem::path& at, size_t) {
    const std::filesystem::path fifo = at.parent_path() / (at.filename().string() + ".fifo");
    ::mkfifo(fifo.c_str(), 0600);
    std::filesystem::create_symlink(fifo, at);
}
// `bytes` bytes of text lines, so line-based readers meet it too.
inline void MakeLargeFile(const std::filesystem::path& at, size_t bytes) {
    std::ofstream out(at, std::ios::binary);
    const std::string line(63, 'x');
    for (size_t written = 0; written < bytes; written += 64) out << line << '\n';
}

// Everything that is not a regular file, and a file past the reader's bound (`bytes`).
inline std::vector<Hostile> HostileFiles() {
    return {
        {"a folder", MakeFolder},
        {"a FIFO", MakeFifo},
        {"a link to /dev/zero", MakeLinkToZeroDevice},
        {"a link to a folder", MakeLinkToFolder},
        {"a link to a FIFO", MakeLinkToFifo},
        {"a file past the size bound", MakeLargeFile},
    };
}

}  // namespace sortie::testing
