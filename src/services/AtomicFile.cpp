#include "services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace sortie {

namespace {

std::string Describe(const std::filesystem::path& file, const char* what, int errorNumber) {
    return file.string() + ": " + what + ": " + std::strerror(errorNumber);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string& error) {
    std::filesystem::path folder = target.parent_path();
    std::filesystem::path temp = folder / ("." + target.filename().string() + ".tmp");

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe(temp, "cannot create", errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    int failure = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = Describe(temp, "cannot write", failure);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = Describe(target, "cannot replace", errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a folder that cannot be synced is not worth failing over.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool ReadFileBounded(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                     bool& exists, std::string& error) {
    bytes.clear();
    exists = false;
    std::error_code code;
    auto status = std::filesystem::status(file, code);
    if (code && status.type() != std::filesystem::file_type::not_found) {
        error = file.string() + ": cannot inspect: " + code.message();
        return false;
    }
    if (status.type() == std::filesystem::file_type::not_found) {
        return true;
    }
    exists = true;
    if (status.type() != std::filesystem::file_type::regular) {
        error = file.string() + ": not a regular file";
        return false;
    }
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
        error = Describe(file, "cannot open", errno);
        return false;
    }
    // Read one byte past the bound to notice a file that is (or grew) too large.
    std::vector<uint8_t> buffer(64 * 1024);
    bool tooLarge = false;
    bool failed = false;
    while (true) {
        size_t got = std::fread(buffer.data(), 1, buffer.size(), stream);
        if (got > 0) {
            if (bytes.size() + got > maxBytes) {
                tooLarge = true;
                break;
            }
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        }
        if (got < buffer.size()) {
            failed = std::ferror(stream) != 0;
            break;
        }
    }
    int failure = errno;
    std::fclose(stream);
    if (tooLarge) {
        bytes.clear();
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    if (failed) {
        bytes.clear();
        error = Describe(file, "cannot read", failure);
        return false;
    }
    return true;
}

}  // namespace sortie
