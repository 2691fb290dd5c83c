#include "services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/app/RegularFile.h"
#include "services/WriteFaults.h"

namespace sortie {

namespace {

std::string Describe(const std::filesystem::path& file, const char* what, int errorNumber) {
    return file.string() + ": " + what + ": " + std::strerror(errorNumber);
}

bool Fail(FileWriteError& error, const std::filesystem::path& file, const char* what, int errorNumber) {
    error.Code = errorNumber;
    error.Text = Describe(file, what, errorNumber);
    return false;
}

// Writes everything or fails with errno set; the seam may cut the write after any byte.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        int cut = 0;
        const size_t allowed = WriteFaults::AllowBytes(bytes.size() - done, cut);
        size_t written = 0;
        while (written < allowed) {
            const ssize_t n = ::write(fd, bytes.data() + done + written, allowed - written);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            written += static_cast<size_t>(n);
        }
        done += written;
        if (cut != 0) {
            WriteFaults::AfterCut();
            errno = cut;
            return false;
        }
    }
    return true;
}

// Flushes a folder's entries; a folder that cannot be synced is not worth failing over.
void SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return;
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// A process the seam killed leaves everything as it is; any other failure cleans up.
bool Killed() {
    return WriteFaults::Dead();
}

}  // namespace

bool RemoveFile(const std::filesystem::path& file) {
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return false;
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

bool WriteFileDurably(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                      FileWriteError& error) {
    int cut = 0;
    // A file left by an earlier, interrupted write goes first: O_EXCL below then refuses
    // whatever else stands there, a link planted under the name included.
    RemoveFile(file);
    if (!WriteFaults::AllowStep(cut))
        return Fail(error, file, "cannot create", cut);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, file, "cannot create", errno);
    bool ok = WriteAll(fd, bytes);
    int failure = errno;
    if (ok && !WriteFaults::AllowStep(cut)) {
        ok = false;
        failure = cut;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        if (!Killed())
            RemoveFile(file);
        return Fail(error, file, "cannot write", failure);
    }
    return true;
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, FileWriteError& error) {
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return Fail(error, to, "cannot replace", cut);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, to, "cannot replace", errno);
    SyncFolder(to);
    return true;
}

bool LinkReplacing(const std::filesystem::path& from, const std::filesystem::path& to, FileWriteError& error) {
    std::filesystem::path temp = to;
    temp += ".tmp";
    RemoveFile(temp);
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return Fail(error, temp, "cannot link", cut);
    if (::link(from.c_str(), temp.c_str()) != 0)
        return Fail(error, temp, "cannot link", errno);
    if (!ReplaceFile(temp, to, error)) {
        if (!Killed())
            RemoveFile(temp);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         FileWriteError& error) {
    const std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
    if (!WriteFileDurably(temp, bytes, error))
        return false;
    if (!ReplaceFile(temp, target, error)) {
        if (!Killed())
            RemoveFile(temp);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string& error) {
    FileWriteError failure;
    if (WriteFileAtomically(target, bytes, failure))
        return true;
    error = failure.Text;
    return false;
}

bool ReadFileBounded(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                     bool& exists, std::string& error) {
    const engine::RegularFileRead read = engine::ReadRegularFile(file, maxBytes, bytes);
    exists = read.Outcome != engine::FileReadOutcome::Missing;
    if (read.Ok() || !exists)
        return true;
    error = file.string() + ": " + read.Reason;
    return false;
}

}  // namespace sortie
