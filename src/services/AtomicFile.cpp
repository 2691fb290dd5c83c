/*
 * Puts bytes on disk by way of a temporary neighbour: fill and flush the temporary, rename it over
 * the target, then flush the folder, so the target's name moves only to content that is already on
 * disk. Failures travel as an errno into Fail, which fills the FileWriteError. The main steps
 * first ask WriteFaults, which may refuse a step or end a write early; once it reports the process
 * dead, clean-up is skipped.
 */
#include "services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>

#include "engine/app/RegularFile.h"
#include "services/WriteFaults.h"

namespace sortie {

namespace {

// Gives lines such as "save.dat: cannot write: No space left on device".
std::string Describe(const std::filesystem::path& file, const char* what, int errorNumber) {
    return file.string() + ": " + what + ": " + std::strerror(errorNumber);
}

// The result is false on every call, so a bool function can fill the error and leave in one return
// statement.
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
        // A non-zero cut means the seam ends the write after the allowed bytes. With 10 bytes
        // left, 4 allowed and cut set, 4 reach the file and the call then fails with cut as its
        // errno.
        const size_t allowed = WriteFaults::AllowBytes(bytes.size() - done, cut);
        size_t written = 0;
        while (written < allowed) {
            const ssize_t n = ::write(fd, bytes.data() + done + written, allowed - written);
            if (n < 0) {
                // A signal arrived before any byte was taken, so the same range is tried again.
                if (errno == EINTR)
                    continue;
                return false;
            }
            // write() may accept fewer bytes than asked; the inner loop carries on from there.
            written += static_cast<size_t>(n);
        }
        done += written;
        if (cut != 0) {
            WriteFaults::AfterCut();
            // Set after AfterCut, so that nothing done in that call can replace the value the
            // caller reads.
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
    // A bare file name has an empty parent path, which open() would reject; its folder is the
    // current one.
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

// mkstemp's six-character suffix, and the characters it draws from.
constexpr size_t kUniqueLength = 6;
constexpr std::string_view kUniqueChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// ".<name>." : the start of every temporary name of `target`.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

bool IsUniqueSuffix(std::string_view text) {
    return text.size() == kUniqueLength && text.find_first_not_of(kUniqueChars) == std::string_view::npos;
}

// What a new file would get from open(..., 0644): mkstemp makes its files 0600.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        // The mask can only be read by setting another, so the old one goes straight back. A mask
        // of 027 gives 0644 & ~027 = 0640. The static keeps the first answer for the life of the
        // process.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0644 & ~mask);
    }();
    return mode;
}

// link() has no variant that picks a free name, so this draws one in mkstemp's form, which
// IsUniqueSuffix later recognises. It does not check that the name is free.
std::string UniqueSuffix() {
    static std::random_device source;
    std::string suffix;
    for (size_t i = 0; i < kUniqueLength; ++i) suffix += kUniqueChars[source() % kUniqueChars.size()];
    return suffix;
}

}  // namespace

bool RemoveFile(const std::filesystem::path& file) {
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return false;
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

std::optional<std::filesystem::path> WriteTemporaryBeside(const std::filesystem::path& target,
                                                          std::span<const uint8_t> bytes,
                                                          FileWriteError& error) {
    const std::filesystem::path folder = target.parent_path();
    // The temporary shares the target's folder because rename() cannot cross file systems. For
    // "save.dat" the template is ".save.dat.XXXXXX"; mkostemp overwrites the X characters in
    // place, so the string then holds the real name.
    std::string name =
        (folder.empty() ? std::filesystem::path(TemporaryPrefix(target)) : folder / TemporaryPrefix(target))
            .string() +
        std::string(kUniqueLength, 'X');
    int cut = 0;
    if (!WriteFaults::AllowStep(cut)) {
        Fail(error, target, "cannot create a temporary file beside it", cut);
        return std::nullopt;
    }
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(error, target, "cannot create a temporary file beside it", errno);
        return std::nullopt;
    }
    const std::filesystem::path file = name;
    bool ok = ::fchmod(fd, NewFileMode()) == 0;
    // Each step's errno is saved at once, because the close and the clean-up below may change it.
    // The value matters only when ok is false.
    int failure = errno;
    if (ok) {
        ok = WriteAll(fd, bytes);
        failure = errno;
    }
    // The flush is a separate step for the seam, so a run can stop with every byte written but
    // none of them flushed.
    if (ok && !WriteFaults::AllowStep(cut)) {
        ok = false;
        failure = cut;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    // Runs on failure too, so the descriptor is not leaked. A close error counts only if nothing
    // failed earlier, which keeps the first cause in the message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        if (!Killed())
            RemoveFile(file);
        Fail(error, target, "cannot write", failure);
        return std::nullopt;
    }
    return file;
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, FileWriteError& error) {
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return Fail(error, to, "cannot replace", cut);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, to, "cannot replace", errno);
    // The new content is already in place here, so a folder that does not sync leaves the result
    // true.
    SyncFolder(to);
    return true;
}

bool LinkReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                   FileWriteError& error) {
    const std::filesystem::path folder = to.parent_path();
    int cut = 0;
    if (!WriteFaults::AllowStep(cut))
        return Fail(error, to, "cannot link", cut);
    // link() never replaces, so the second name goes in under a fresh name first.
    std::filesystem::path temp;
    // Starting at EEXIST lets the loop begin. Only a taken name leads to another attempt; any
    // other error ends it at once, and 100 taken names leave EEXIST to be reported.
    int failure = EEXIST;
    for (int attempt = 0; attempt < 100 && failure == EEXIST; ++attempt) {
        temp = folder / (TemporaryPrefix(to) + UniqueSuffix());
        failure = ::link(from.c_str(), temp.c_str()) == 0 ? 0 : errno;
    }
    if (failure != 0)
        return Fail(error, to, "cannot link", failure);
    if (!ReplaceFile(temp, to, error)) {
        // Removing temp drops just the extra name; the content stays reachable through `from`.
        if (!Killed())
            RemoveFile(temp);
        return false;
    }
    return true;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string prefix = TemporaryPrefix(target);
    const std::string name = target.filename().string();
    std::error_code ec;
    // With the error_code forms, a folder that cannot be opened or read further ends the sweep
    // quietly instead of throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // For "save.dat" this accepts ".save.dat.aB3dE9", "save.dat.tmp" and ".save.dat.tmp", but
        // not ".save.dat.old", whose suffix has the wrong length.
        const bool ours = (entry.size() == prefix.size() + kUniqueLength && entry.starts_with(prefix) &&
                           IsUniqueSuffix(std::string_view(entry).substr(prefix.size()))) ||
                          entry == name + ".tmp" || entry == prefix + "tmp";
        // Separate from ec, so one entry whose type cannot be read is skipped without ending the
        // loop. symlink_status looks at the link itself, so a link to a regular file is kept.
        std::error_code typeError;
        if (ours && it->symlink_status(typeError).type() == std::filesystem::file_type::regular)
            RemoveFile(it->path());
    }
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         FileWriteError& error) {
    const std::optional<std::filesystem::path> temp = WriteTemporaryBeside(target, bytes, error);
    if (!temp)
        return false;
    // After a successful rename the temporary name is gone, so only the failure path has something
    // to remove.
    if (!ReplaceFile(*temp, target, error)) {
        if (!Killed())
            RemoveFile(*temp);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string& error) {
    FileWriteError failure;
    if (WriteFileAtomically(target, bytes, failure))
        return true;
    // The caller's string is written only on failure; after a success it keeps its former text.
    error = failure.Text;
    return false;
}

bool ReadFileBounded(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                     bool& exists, std::string& error) {
    const engine::RegularFileRead read = engine::ReadRegularFile(file, maxBytes, bytes);
    // Set before the result is judged, so it is also true for a file that is there but could not
    // be read.
    exists = read.Outcome != engine::FileReadOutcome::Missing;
    if (read.Ok() || !exists)
        return true;
    error = file.string() + ": " + read.Reason;
    return false;
}

}  // namespace sortie
