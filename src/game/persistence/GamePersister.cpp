/*
 * Keeps the player's record in a file on the device and in one saved-game slot of the game
 * service, and brings the slot's copy back into the live record. Local saves and loads finish
 * within the call, through the file store. Cloud work runs as a chain of completions: the slot is
 * opened, then _saving decides whether the live record is committed to it or its bytes are read.
 * Cloud saves start switched off and the load path turns them on, so a load is expected before the
 * first save. File and slot share the layout that Serialize writes.
 */
#include "game/persistence/GamePersister.h"

#include <cstdio>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"
#include "game/persistence/SaveFiles.h"

namespace sortie {

namespace fs = std::filesystem;

// _files is declared before _clock, so it is built from the parameter; the member reference is not
// bound yet at that point. _self holds this object's address for the cloud completions to find.
GamePersister::GamePersister(const fs::path& dataFolder, IGameService& service,
                             const engine::ClockService& clock)
    : _filename(dataFolder / kStateFileName),
      _settingsFilename(dataFolder / kSettingsFileName),
      _files(_filename, clock),
      _service(service),
      _clock(clock),
      _self(std::make_shared<GamePersister*>(this)) {
    // Both callbacks capture the bare this, which holds because the store is a member and the
    // persister can be neither copied nor moved.
    _files.SetReader([this](std::span<const uint8_t> bytes) { return Deserialize(bytes); });
    _files.SetLog([this](bool warning, const std::string& line) { warning ? Warn(line) : Log(line); });
}

GamePersister::~GamePersister() = default;

void GamePersister::Log(const std::string& line) const {
    if (_log)
        _log(PersisterLogKind::Info, line);
}

void GamePersister::Warn(const std::string& line) const {
    if (_log)
        _log(PersisterLogKind::Warning, line);
}

void GamePersister::ServiceLog(const std::string& line) const {
    if (_log)
        _log(PersisterLogKind::Service, line);
}

PersistantState GamePersister::CreateNewGameState(bool desktop) {
    PersistantState state;
    state.NumStars = 0;
    state.NumSilverStars = 0;
    // The one unlocked aircraft must also be the one selected at the end, or a new player would
    // start with a locked one.
    state.Aircrafts.emplace_back(AircraftType::F35, true);
    for (AircraftType type : {AircraftType::B52, AircraftType::F16, AircraftType::T50, AircraftType::A10,
                              AircraftType::F22, AircraftType::B2, AircraftType::Harrier, AircraftType::F18,
                              AircraftType::F4, AircraftType::EURO, AircraftType::SU35}) {
        state.Aircrafts.emplace_back(type);
    }
    state.AdCounter = 10;
    state.ReservedFlag1 = true;
    state.TutorialPlayed = false;
    state.SoundFxEnabled = true;
    state.MusicEnabled = true;
    state.VibrateEnabled = true;
    state.AircraftSoundEnabled = false;
    state.EasyLevelStates.Add({1, 0});
    state.NormalLevelStates.Add({1, 0});
    state.DesertStrikeStates.Add({1, 0});
    state.GameSpeed = Speed::Medium;
    state.ControlMethod = desktop ? ControlMethod::Keyboard : ControlMethod::LeftJoystick;
    state.PilotState = PilotState();
    state.PlayerStats = PlayerStats();
    state.SelectedAircraft = AircraftType::F35;
    return state;
}

StateReadResult GamePersister::Deserialize(std::span<const uint8_t> bytes) {
    StateReadResult result = ReadStateFile(bytes);
    // A result without a version means there is nothing to compare, so only the result itself
    // reports the failure.
    if (result.Version) {
        Log("File version " + std::to_string(*result.Version));
        Log("Our version " + std::to_string(_version));
        if (result.Status != StateReadResult::Outcome::NewerVersion) {
            ServiceLog("version: " + std::to_string(*result.Version));
        }
    }
    return result;
}

void GamePersister::Serialize(ByteWriter& writer, const PersistantState& state) const {
    writer.WriteInt32(_version);
    state.Serialize(writer);
}

std::vector<uint8_t> GamePersister::CloudBlob(const PersistantState& state) const {
    ByteWriter writer;
    Serialize(writer, state);
    std::vector<uint8_t> bytes = writer.TakeBytes();
    // Doubles until the record fits: 200 bytes are sent as 256, 300 as 512, and exactly 512 stay
    // 512. PersistantState reads its fields in order and ignores what follows, so the zeros do not
    // reach the record.
    size_t capacity = 256;
    while (capacity < bytes.size()) {
        capacity *= 2;
    }
    bytes.resize(capacity, 0);
    return bytes;
}

// Local files

bool GamePersister::SaveState(PersistantState& state) {
    // Stamped before serialising because the figure is part of the file and MergeProgress later
    // compares it. The caller's record keeps the new figure even when the write fails.
    state.Progress = state.LevelProgress();
    ByteWriter writer;
    Serialize(writer, state);
    FileWriteError error;
    if (!_files.Save(writer.Bytes(), error)) {
        SaveFailed("Could not save the state: ", error);
        return false;
    }
    return true;
}

void GamePersister::SaveFailed(const std::string& what, const FileWriteError& error) {
    Warn(what + error.Text);
    ++_failedSaves;
    _lastSaveFailure = error;
}

PersistantState GamePersister::LoadState() {
    if (std::optional<PersistantState> state = _files.Load()) {
        return std::move(*state);
    }
    return CreateNewGameState(Desktop);
}

bool GamePersister::SaveResolution() {
    ByteWriter writer;
    Resolution.Serialize(writer);
    FileWriteError error;
    if (!WriteFileAtomically(_settingsFilename, writer.Bytes(), error)) {
        SaveFailed("Could not save the display settings: ", error);
        return false;
    }
    return true;
}

std::optional<Resolution> GamePersister::LoadResolution() const {
    const FileReadResult file = ReadWholeFile(_settingsFilename, 4096);
    if (file.Status != FileReadStatus::Read) {
        return std::nullopt;
    }
    ByteReader reader(file.Bytes);
    // The member Resolution hides the type of the same name inside this class, hence the qualified
    // name.
    return sortie::Resolution::Read(reader);
}

std::string GamePersister::LocalDateTimeText() const {
    const engine::CivilDateTime t = engine::DateFromTicks(_clock.LocalNowTicks());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second);
    return text;
}

// Cloud slot

void GamePersister::OpenCloudSlot() {
    // The completion may run after this object is gone. _self dies with the persister, lock() then
    // yields nothing, and the stored address is not used.
    std::weak_ptr<GamePersister*> self = _self;
    _service.OpenSlot(kCloudSlotName, ConflictPolicy::LongestPlayedTime,
                      [self](ServiceStatus status, const SavedGame& game) {
                          if (const auto persister = self.lock())
                              (*persister)->SavedGameOpened(status, game);
                      });
}

void GamePersister::SaveToCloud() {
    // Stays false until a load has dealt with the slot, so a save cannot replace a cloud copy that
    // was not looked at first.
    if (!CloudSaveEnabled) {
        return;
    }
    if (_live == nullptr) {
        Warn("No live state to save to the cloud");
        return;
    }
    // Progress is the stored figure that SaveState stamps, not a fresh count, so levels unlocked
    // since the last local save do not show here.
    if (_live->NumStars == 0 && _live->Progress < 4) {
        Log("Will not save to cloud, local state empty");
        return;
    }
    ServiceLog("Save to cloud");
    if (!_service.IsSignedIn()) {
        return;
    }
    Log("Saving progress to the cloud...");
    ServiceLog("Save to cloud 2");
    _saving = true;
    // Set before the slot opens so that the blob carries the id; SavedGameLoaded compares it to
    // tell one player's record from another's.
    _live->PlayerId = _service.PlayerId();
    OpenCloudSlot();
}

void GamePersister::LoadFromCloud(std::function<void()> onSaveGameLoaded) {
    // Called once the cloud copy is taken or merged, or when the slot holds a newer version. A
    // failed or empty read does not call it.
    OnSaveGameLoaded = std::move(onSaveGameLoaded);
    _saving = false;
    OpenCloudSlot();
}

void GamePersister::SavedGameOpened(ServiceStatus status, const SavedGame& game) {
    ServiceLog("SavedGameOpened");
    if (status != ServiceStatus::Success) {
        ServiceLog("No save data");
        // SaveToCloud sets _saving, so if opening fails again the second pass ends here instead of
        // starting another save.
        if (!_saving && _service.IsSignedIn()) {
            CloudSaveEnabled = true;
            SaveToCloud();
        }
        return;
    }
    ServiceLog("Status success");
    std::weak_ptr<GamePersister*> self = _self;
    if (!_saving) {
        ServiceLog("Load");
        _service.ReadSlot(game, [self](ServiceStatus readStatus, const std::vector<uint8_t>& data) {
            if (const auto persister = self.lock())
                (*persister)->SavedGameLoaded(readStatus, data);
        });
        return;
    }
    // The blob is built only now that the slot is open, so changes made to the live record since
    // SaveToCloud go along with it.
    ServiceLog("Save serialize");
    if (_live == nullptr) {
        Log("could not serialize to cloud");
        ServiceLog("Exception: no live state");
        return;
    }
    // The played time carries the level progress, so the service's longest-played-time rule keeps
    // the copy that reached further.
    _service.CommitSlot(game, CloudBlob(*_live), "Saved Game at " + LocalDateTimeText(),
                        PlayedTime(_live->Progress),
                        [self](ServiceStatus writeStatus, const SavedGame& written) {
                            if (const auto persister = self.lock())
                                (*persister)->SavedGameWritten(writeStatus, written);
                        });
}

// Only logs: a failed cloud write is not retried here and does not count in FailedSaves.
void GamePersister::SavedGameWritten(ServiceStatus status, const SavedGame& game) {
    ServiceLog("Save game written");
    if (status == ServiceStatus::Success) {
        ServiceLog("Save success");
        Log("Game " + game.Description + " written");
    } else {
        ServiceLog("Save failed");
        Warn(std::string("Error saving game: ") + ToString(status));
    }
}

void GamePersister::SavedGameLoaded(ServiceStatus status, const std::vector<uint8_t>& data) {
    ServiceLog("Save game loaded");
    if (status != ServiceStatus::Success) {
        ServiceLog("Error reading game");
        Warn(std::string("Error reading game: ") + ToString(status));
        return;
    }
    if (data.empty()) {
        ServiceLog("No save data");
        // An empty slot holds nothing to protect: without this a player whose slot was never written
        // would never save to the cloud.
        CloudSaveEnabled = true;
        if (!_saving && _service.IsSignedIn()) {
            SaveToCloud();
        }
        return;
    }
    Log(std::string("SaveGameLoaded, success=") + ToString(status));
    ServiceLog(std::string("Save game loaded. success ") + ToString(status));
    ServiceLog("data size:" + std::to_string(data.size()));

    StateReadResult result = Deserialize(data);
    // Turning cloud saves off keeps this program from overwriting a record it cannot read. The
    // live record is untouched, and the caller is still told that loading is over.
    if (result.Status == StateReadResult::Outcome::NewerVersion) {
        Log("Cloud state is null");
        CloudSaveEnabled = false;
        if (OnSaveGameLoaded)
            OnSaveGameLoaded();
        return;
    }
    // Leaves CloudSaveEnabled as it was, so a slot that cannot be read does not switch cloud saves
    // on.
    if (!result.Ok() || _live == nullptr) {
        ServiceLog("Exception ex: " + (result.Ok() ? std::string("no live state") : result.Error));
        Log("could not deserialize from cloud");
        return;
    }
    PersistantState cloud = std::move(*result.State);
    CloudSaveEnabled = true;
    Log("Our player id is " + _service.PlayerId());
    Log("Savegame player id is " + cloud.PlayerId);
    // Live id "A" with cloud id "B" is a change of player, so the cloud record replaces
    // everything. An empty live id, or the same id on both sides, means the progress made here
    // belongs to this player and is merged.
    if (cloud.PlayerId != _live->PlayerId && !_live->PlayerId.empty()) {
        Log("Take cloud state");
        *_live = std::move(cloud);
    } else {
        Log("Merge progress");
        MergeProgress(std::move(cloud));
    }
    if (OnSaveGameLoaded)
        OnSaveGameLoaded();
}

void GamePersister::MergeProgress(PersistantState cloudState) {
    if (_live == nullptr) {
        return;
    }
    // The record is overwritten in place, so the bound address stays good, but pointers into its
    // aircraft or levels may not survive.
    PersistantState& local = *_live;
    if (local.Progress < cloudState.Progress) {
        // The upgrades must move into the cloud copy before it overwrites the live one. With live
        // progress 10 and upgrades 500 against cloud 14 and 300, the result has the cloud's levels
        // and the live copy's stars and aircraft.
        if (local.UpgradeProgress() > cloudState.UpgradeProgress()) {
            cloudState.CopyUpgradeFrom(local);
        }
        local = std::move(cloudState);
    } else if (local.UpgradeProgress() < cloudState.UpgradeProgress()) {
        // Reached with equal or higher live progress: live 14 and 300 against cloud 10 and 500
        // keeps the live levels and takes only the cloud's stars and aircraft.
        local.CopyUpgradeFrom(cloudState);
    }
}

}  // namespace sortie
