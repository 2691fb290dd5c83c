/*
 * Takes an exclusive lock without waiting and ties it to an open descriptor. Acquire opens the
 * file, checks its type, locks it and only then writes the process id, so a caller that is turned
 * away never overwrites the holder's. Held goes with an open descriptor; moving hands both over,
 * and Release ends both.
 */
#include "services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>

namespace sortie {

namespace {

// "4711\n" gives 4711; an empty file, "47x" and "-5" give nothing. Empty is a normal case: the
// holder may have the lock but not have written its id yet.
std::optional<long> ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return std::nullopt;
    long pid = 0;
    const auto [end, error] = std::from_chars(text, text + got, pid);
    if (error != std::errc{} || pid <= 0 || (end != text + got && *end != '\n'))
        return std::nullopt;
    return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

// The source is left without a descriptor, so its destructor cannot drop the lock that moved here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)),
      outcome(std::exchange(other.outcome, Outcome::Failed)),
      message(std::move(other.message)),
      holder(other.holder),
      file(std::move(other.file)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // A lock already held by this object is dropped before the other is taken over. Without
        // the self check, assigning an object to itself would release its own lock.
        Release();
        fd = std::exchange(other.fd, -1);
        outcome = std::exchange(other.outcome, Outcome::Failed);
        message = std::move(other.message);
        holder = other.holder;
        file = std::move(other.file);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (fd >= 0) {
        // Closing the last descriptor of the open file drops the lock.
        ::close(fd);
        fd = -1;
    }
    // Busy and Failed keep their outcome and message, so the reason survives a Release, and a
    // second call changes nothing.
    if (outcome == Outcome::Held) {
        outcome = Outcome::Failed;
        message = "released";
    }
}

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    lock.file = folder / kFileName;
    // The reason arrives as a finished string, so the close inside Release cannot alter the errno
    // it was made from.
    const auto fail = [&lock](const std::string& why) {
        lock.Release();
        lock.outcome = Outcome::Failed;
        lock.message = "cannot lock the data folder: " + lock.file.string() + ": " + why;
        // lock is captured by reference, so it needs the explicit move; copying is deleted.
        return std::move(lock);
    };
    // Never follows a link and never waits on a FIFO planted under the name.
    lock.fd =
        ::open(lock.file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (lock.fd < 0)
        return fail(errno == ELOOP ? "is a link" : std::strerror(errno));
    // Checks the opened descriptor, not the path, so the file examined is the one that gets
    // locked.
    struct stat info {};
    if (::fstat(lock.fd, &info) != 0)
        return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return fail("not a regular file");
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means that someone else has the lock; other errors make the outcome
        // Failed.
        if (errno != EWOULDBLOCK)
            return fail(std::strerror(errno));
        lock.holder = ReadHolder(lock.fd);
        ::close(lock.fd);
        // Keeps the destructor from closing the same number again, when it might belong to another
        // file.
        lock.fd = -1;
        lock.outcome = Outcome::Busy;
        lock.message = "another game is running on the data folder " + folder.string() +
                       (lock.holder ? " (process " + std::to_string(*lock.holder) + ")" : std::string());
        return lock;
    }
    // The holder's id, for the next one's message; a failure here costs only that.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Emptied first, so no digits of a longer earlier id remain behind the new one.
    const bool noted = ::ftruncate(lock.fd, 0) == 0 &&
                       ::pwrite(lock.fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;
    lock.outcome = Outcome::Held;
    lock.message.clear();
    return lock;
}

}  // namespace sortie
