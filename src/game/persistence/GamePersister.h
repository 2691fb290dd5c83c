#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/PersistantState.h"
#include "game/persistence/Resolution.h"
#include "game/persistence/StateFile.h"
#include "game/persistence/StateFileStore.h"
#include "services/AtomicFile.h"
#include "services/IGameService.h"

namespace sortie {

namespace engine {
class ClockService;
}

class ByteWriter;

// The kind of a persister log line: information, warning, or a line of the game-service trail.
enum class PersisterLogKind { Info, Warning, Service };
using PersisterLog = std::function<void(PersisterLogKind, const std::string&)>;

// Keeps the progress record on the device (state and settings files in the data folder) and in the
// game service's saved-game slot, merging the cloud copy into the live record.
class GamePersister {
public:
    static constexpr const char* kStateFileName = "state.vsk";
    static constexpr const char* kSettingsFileName = "settings.vsk";
    static constexpr const char* kCloudSlotName = "state.vsk";

    // The service and clock must outlive the persister. Completions still queued in the service
    // when the persister is destroyed are dropped.
    GamePersister(const std::filesystem::path& dataFolder, IGameService& service,
                  const engine::ClockService& clock);
    ~GamePersister();
    GamePersister(const GamePersister&) = delete;
    GamePersister& operator=(const GamePersister&) = delete;

    // The game core's live record: what cloud saves send and what cloud loads replace or merge into.
    void BindLiveState(PersistantState* live) { _live = live; }
    // Where log lines go; empty (the default) keeps the persister silent.
    void SetLog(PersisterLog log) { _log = std::move(log); }
    // State and settings saves that failed so far (each left the previous file in place), and
    // why the last one failed.
    int FailedSaves() const { return _failedSaves; }
    const FileWriteError& LastSaveFailure() const { return _lastSaveFailure; }

    // Stamps the state's level progress and replaces the state file atomically; the file it replaces,
    // when good, becomes the backup, and the checksums of both are kept beside them
    // (StateFileStore). False, with a warning logged and the old file intact, when the new file
    // cannot be written.
    bool SaveState(PersistantState& state);
    // The state file's record; else the backup's; else a new game. A file that is damaged (it
    // matches neither checksum, or does not read), or is of a newer version, is moved aside first
    // so that no later save overwrites it.
    PersistantState LoadState();
    // A new player's record. On a desktop (no touch screen) the keyboard steers from the start;
    // elsewhere the left on-screen stick does.
    static PersistantState CreateNewGameState(bool desktop = false);
    // Whether the game runs on a desktop, for the new games LoadState makes.
    bool Desktop = false;

    // Reads the version and the record of a state file or cloud blob, logging the versions.
    StateReadResult Deserialize(std::span<const uint8_t> bytes);
    // The current version, then the record.
    void Serialize(ByteWriter& writer, const PersistantState& state) const;

    // Writes the settings file from Resolution, atomically.
    bool SaveResolution();
    // The settings file's display mode, or nullopt when there is none or it cannot be read.
    std::optional<sortie::Resolution> LoadResolution() const;

    void SaveToCloud();
    void LoadFromCloud(std::function<void()> onSaveGameLoaded);
    void SavedGameOpened(ServiceStatus status, const SavedGame& game);
    void SavedGameWritten(ServiceStatus status, const SavedGame& game);
    void SavedGameLoaded(ServiceStatus status, const std::vector<uint8_t>& data);
    // The copy with the higher level progress becomes live; stars and aircraft come from the copy with
    // the higher upgrade progress; ties keep the live copy's values.
    void MergeProgress(PersistantState cloudState);

    // The bytes a cloud save sends: the file layout, zero-padded to a power-of-two buffer of at least
    // 256 bytes, as earlier installations sent it.
    std::vector<uint8_t> CloudBlob(const PersistantState& state) const;

    const std::filesystem::path& Filename() const { return _filename; }
    const std::filesystem::path& SettingsFilename() const { return _settingsFilename; }
    std::filesystem::path BackupFilename() const { return _files.BackupFile(); }

    sortie::Resolution Resolution;
    bool CloudSaveEnabled = false;
    std::function<void()> OnSaveGameLoaded;

private:
    void OpenCloudSlot();
    std::string LocalDateTimeText() const;

    void Log(const std::string& line) const;
    void Warn(const std::string& line) const;
    void SaveFailed(const std::string& what, const FileWriteError& error);
    void ServiceLog(const std::string& line) const;

    std::filesystem::path _filename;
    std::filesystem::path _settingsFilename;
    StateFileStore _files;
    int32_t _version = kStateVersion;
    bool _saving = false;
    IGameService& _service;
    const engine::ClockService& _clock;
    PersistantState* _live = nullptr;
    PersisterLog _log;
    int _failedSaves = 0;
    FileWriteError _lastSaveFailure;
    // Completions hold a weak reference, so one that arrives after destruction does nothing.
    std::shared_ptr<GamePersister*> _self;
};

}  // namespace sortie
