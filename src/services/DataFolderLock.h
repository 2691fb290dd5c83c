#pragma once
// One game per data folder: two games saving their own copies of one record undo each other's
// progress, so the second one is turned away.

#include <filesystem>
#include <optional>
#include <string>

namespace sortie {

// An advisory lock (flock) on "sortie.lock" in a folder, held while the object lives. The kernel
// drops it when the process ends, however it ends, so a killed game never locks the folder out.
// The file itself stays; it holds the process id of the holder, for messages and tests.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "sortie.lock";

    enum class Outcome {
        // The lock is ours.
        Held,
        // Another process holds it.
        Busy,
        // The folder cannot be locked (read-only, no such folder, "sortie.lock" is no regular
        // file, a file system without locks); Message() says why.
        Failed,
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    Outcome Status() const { return outcome; }
    bool Held() const { return outcome == Outcome::Held; }
    bool Busy() const { return outcome == Outcome::Busy; }
    // For Busy: "another game is running on the data folder <folder> (process <pid>)"; for
    // Failed, why the folder cannot be locked.
    const std::string& Message() const { return message; }
    // The holder's process id when Busy and the file names one.
    std::optional<long> Holder() const { return holder; }
    const std::filesystem::path& File() const { return file; }

    void Release();

private:
    int fd = -1;
    Outcome outcome = Outcome::Failed;
    std::string message = "not locked";
    std::optional<long> holder;
    std::filesystem::path file;
};

}  // namespace sortie
