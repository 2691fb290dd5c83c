/*
 * Reads a bounded regular file into a string or a byte vector. Both public overloads go through
 * ReadAll, which owns the buffer's state, and ReadInto, which does the system calls and hands over
 * chunks of up to 64 KiB. Inspect judges the stat result twice, once by path and once on the
 * descriptor. MayReplaceWithFile stands apart and shares only KindOf, for its message.
 */
#include "engine/app/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sortie::engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

RegularFileRead Outcome(FileReadOutcome outcome, std::string reason = {}, int code = 0) {
    RegularFileRead read;
    read.Outcome = outcome;
    read.Reason = std::move(reason);
    read.Code = code;
    return read;
}

// Takes the errno as an argument, so the caller's value is fixed before the string work here can
// change errno.
RegularFileRead Failure(const char* what, int code) {
    return Outcome(FileReadOutcome::Failed, std::string(what) + ": " + std::strerror(code), code);
}

// What stat says stands there, or why it cannot be read; Read when it may be opened.
RegularFileRead Inspect(const struct stat& st, size_t maxBytes) {
    if (!S_ISREG(st.st_mode))
        return Outcome(FileReadOutcome::NotRegular, "not a regular file (" + KindOf(st.st_mode) + ")");
    // Compared in the widest unsigned type once the size is known not to be negative, so a huge
    // file is not cut down to a small size_t.
    if (st.st_size < 0 || static_cast<uintmax_t>(st.st_size) > maxBytes)
        return Outcome(FileReadOutcome::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    return Outcome(FileReadOutcome::Read);
}

// Hands each chunk read to `append`; the bytes seen so far never pass maxBytes + 1.
template <class Append>
RegularFileRead ReadInto(const std::filesystem::path& file, size_t maxBytes, size_t& expected,
                         Append append) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // ENOTDIR means a part of the path before the name is not a folder, so nothing can stand
        // there.
        if (errno == ENOENT || errno == ENOTDIR)
            return Outcome(FileReadOutcome::Missing);
        return Failure("cannot inspect", errno);
    }
    if (RegularFileRead kind = Inspect(st, maxBytes); !kind.Ok())
        return kind;
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // The file may have been removed between the stat and the open.
        if (errno == ENOENT)
            return Outcome(FileReadOutcome::Missing);
        return Failure("cannot open", errno);
    }
    // Something else may have been put under the name since it was looked at.
    RegularFileRead result = ::fstat(fd, &st) == 0 ? Inspect(st, maxBytes) : Failure("cannot inspect", errno);
    if (result.Ok()) {
        // Only a hint for the reserve; the loop reads to the end of the file whatever this says.
        expected = static_cast<size_t>(st.st_size);
        char chunk[64 * 1024];
        size_t total = 0;
        while (true) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                result = Failure("cannot read", errno);
                break;
            }
            if (n == 0)
                break;
            total += static_cast<size_t>(n);
            // Checked before the append, so the caller's buffer never holds more than maxBytes; a
            // file of exactly maxBytes still passes.
            if (total > maxBytes) {
                result =
                    Outcome(FileReadOutcome::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
                break;
            }
            append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

template <class Bytes>
RegularFileRead ReadAll(const std::filesystem::path& file, size_t maxBytes, Bytes& bytes) {
    bytes.clear();
    size_t expected = 0;
    bool reserved = false;
    RegularFileRead result = ReadInto(file, maxBytes, expected, [&](const char* data, size_t n) {
        // `expected` is set only after the second check, so the reserve waits for the first chunk.
        // An empty file brings no chunk and reserves nothing.
        if (!reserved) {
            bytes.reserve(expected);
            reserved = true;
        }
        bytes.insert(bytes.end(), data, data + n);
    });
    // A failure part way through leaves chunks behind; they are dropped and their memory is asked
    // back.
    if (!result.Ok()) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return result;
}

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& bytes) {
    return ReadAll(file, maxBytes, bytes);
}

RegularFileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                std::vector<uint8_t>& bytes) {
    return ReadAll(file, maxBytes, bytes);
}

bool MayReplaceWithFile(const std::filesystem::path& file, std::string& error) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return true;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        return true;
    error = file.string() + " is " + KindOf(st.st_mode) + ", not a file that can be replaced";
    return false;
}

}  // namespace sortie::engine
