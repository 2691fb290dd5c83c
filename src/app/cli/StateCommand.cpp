/*
 * Handles the words after "state": RunStateCommand checks them completely before any file is
 * touched, then hands the path to Dump or New. Dump reads a bounded number of bytes, decodes them
 * and prints the record as JSON. New checks the target path, locks its folder, builds a record
 * with the chosen changes and saves it through StateFileStore while the locks are still held.
 * Every refusal passes through Fail, so the exit code is 2 for an error and 0 for success, with
 * results on `out` and complaints on `err`.
 */
#include "app/cli/StateCommand.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "app/cli/CliArgs.h"
#include "app/cli/StateJson.h"
#include "engine/time/ClockService.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"
#include "game/persistence/StateFileStore.h"
#include "game/progression/UpgradeShop.h"
#include "services/AtomicFile.h"
#include "services/DataFolderLock.h"

namespace sortie::cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Far beyond any real progress record; keeps a wrong path (a disk image, say) from being slurped.
constexpr size_t kMaxStateFileBytes = 16 * 1024 * 1024;

// Returns the exit code so that callers can write `return Fail(...)`. An empty `command` drops the
// extra word: Fail(err, "", "x") prints "sortie-cli state: x", while "dump" gives "sortie-cli
// state dump: x".
int Fail(std::ostream& err, const std::string& command, const std::string& message) {
    err << "sortie-cli state" << (command.empty() ? "" : " " + command) << ": " << message << "\n";
    return 2;
}

// The `replace` handler matters because a path may hold bytes that are not UTF-8; with the
// library's default handler dump() would throw on them instead of printing a substitute character.
void Print(std::ostream& out, const Json& json) {
    out << json.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

int Dump(const fs::path& file, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    bool exists = false;
    std::string error;
    if (!ReadFileBounded(file, kMaxStateFileBytes, bytes, exists, error)) {
        return Fail(err, "dump", error);
    }
    // Tested only after the read succeeded: a missing file is reported through `exists`, not as a
    // read error.
    if (!exists) {
        return Fail(err, "dump", file.string() + ": no such file");
    }
    StateReadResult read = ReadStateFile(bytes);
    switch (read.Status) {
        case StateReadResult::Outcome::Read:
            // A record read without a version number is shown with the current kStateVersion.
            Print(out, StateJson(*read.State, read.Version.value_or(kStateVersion)));
            return 0;
        case StateReadResult::Outcome::NewerVersion:
            return Fail(err, "dump",
                        file.string() + ": the file has version " + std::to_string(read.Version.value_or(0)) +
                            ", newer than the newest this program reads (" + std::to_string(kStateVersion) +
                            ")");
        case StateReadResult::Outcome::Unreadable:
            break;
    }
    // Only the Unreadable outcome gets here. The reader's own reason is appended when it gave one.
    return Fail(
        err, "dump",
        file.string() + ": not a readable state file" + (read.Error.empty() ? "" : ": " + read.Error));
}

// What `state new` may set on the fresh record, so a scripted run can start from a known player.
struct NewRecordChoices {
    // An unset optional leaves the new record's own value alone, so zero is a real choice: --stars
    // 0 sets the count to 0, while no --stars changes nothing.
    std::optional<int32_t> Stars;
    std::optional<int32_t> Upgrades;
    std::optional<ControlMethod> Control;
    bool TutorialPlayed = false;
};

// Holds the lock of the folder `file` is in, and of the folder above when that is a game's data
// folder (its --play and --fly runs keep their files in a folder inside it). Empty when a game
// holds one; `message` then says which.
std::vector<DataFolderLock> LockFolders(const fs::path& file, std::string& message) {
    // Made absolute first, because a bare name such as "state.dat" has an empty parent path and
    // would name no folder to lock.
    std::error_code ec;
    const fs::path folder = fs::absolute(file, ec).parent_path();
    std::vector<fs::path> folders{folder};
    const fs::path above = folder.parent_path();
    // At the root the parent is the folder itself, and the comparison keeps it from being listed
    // twice. symlink_status looks at the entry itself, so a link bearing the lock file's name does
    // not mark a data folder.
    if (above != folder && fs::is_regular_file(fs::symlink_status(above / DataFolderLock::kFileName, ec)))
        folders.push_back(above);
    std::vector<DataFolderLock> locks;
    for (const fs::path& f : folders) {
        DataFolderLock lock = DataFolderLock::Acquire(f);
        if (lock.Busy()) {
            message = lock.Message() + "; close that game first";
            // Leaving here drops the locks gathered so far. As `folders` has at least one entry,
            // an empty result can only mean busy, which New relies on.
            return {};
        }
        locks.push_back(std::move(lock));
    }
    return locks;
}

int New(const fs::path& file, bool force, const NewRecordChoices& choices, std::ostream& out,
        std::ostream& err) {
    std::error_code code;
    // Does not follow links, so a link, even one whose target is gone, counts as an existing entry
    // and is refused below with or without --force.
    auto status = fs::symlink_status(file, code);
    // Comes before the --force test so that nobody is advised to add --force for a folder.
    if (status.type() == fs::file_type::directory) {
        return Fail(err, "new", file.string() + ": is a folder");
    }
    if (fs::exists(status) && !force) {
        // A state file holds a player's progress; replacing it must be asked for.
        return Fail(err, "new", file.string() + ": already exists; add --force to replace it");
    }
    if (fs::exists(status) && status.type() != fs::file_type::regular) {
        // Renaming over it would put a file where a device, a FIFO or a link stood.
        return Fail(err, "new",
                    file.string() + ": is not a regular file (a link, a device or a FIFO); not replaced");
    }
    fs::path folder = file.parent_path();
    // An empty parent means a bare file name in the current directory, which needs no check.
    if (!folder.empty() && !fs::is_directory(folder, code)) {
        return Fail(err, "new", folder.string() + ": no such folder");
    }
    std::string busy;
    // Must stay a named local until the function returns: the locks have to cover the save below,
    // not just this check.
    const std::vector<DataFolderLock> locks = LockFolders(file, busy);
    if (locks.empty()) {
        return Fail(err, "new", busy);
    }
    PersistantState state = GamePersister::CreateNewGameState();
    if (choices.Stars)
        state.NumStars = *choices.Stars;
    if (choices.Upgrades)
        UpgradeShop::SetEveryLevel(state, *choices.Upgrades);
    if (choices.Control)
        state.ControlMethod = *choices.Control;
    // The flag can only turn the mark on; without it the new record's own value stands.
    state.TutorialPlayed = state.TutorialPlayed || choices.TutorialPlayed;
    std::vector<uint8_t> bytes = WriteStateFile(state);
    // Through the game's own store: the file it replaces becomes the backup, and the checksums
    // the game trusts name the new file.
    const engine::ClockService clock = engine::ClockService::Real();
    StateFileStore store(file, clock);
    // Only warnings reach the user; other log lines are dropped. The lambda holds `err` by
    // reference, which is fine as the store ends with this function.
    store.SetLog([&err](bool warning, const std::string& line) {
        if (warning)
            err << "sortie-cli state new: " << line << "\n";
    });
    FileWriteError error;
    if (!store.Save(bytes, error)) {
        return Fail(err, "new", error.Text);
    }
    // Printed only once the save has succeeded, so a script may take this JSON as proof of the
    // file.
    Print(out, Json{{"File", file.string()}, {"Version", kStateVersion}, {"Bytes", bytes.size()}});
    return 0;
}

}  // namespace

std::string StateUsage() {
    return "usage: sortie-cli state dump FILE\n"
           "       sortie-cli state new FILE [--force] [--stars N] [--upgrades L] [--control M]\n"
           "                              [--tutorial-played]\n"
           "\n"
           "  dump   prints the progress record read from FILE as JSON (every field by its name,\n"
           "         plus \"Version\", the file's format version)\n"
           "  new    writes a new player's state file (format version " +
           std::to_string(kStateVersion) +
           "); an existing FILE is\n"
           "         replaced only with --force (it becomes FILE.bak, and FILE.sum holds the\n"
           "         checksums the game checks); --stars N (0 to 999999999) gives the player N\n"
           "         stars, --upgrades L (0 to 10) sets every upgrade of the aircraft and every\n"
           "         pilot extra to level L (the extras unlocked), --control M sets the control\n"
           "         method (Keyboard, TapToFly, Joystick, LeftJoystick, MovingJoystick, GamePad;\n"
           "         a new record's own is LeftJoystick), --tutorial-played marks the tutorial as\n"
           "         seen; refused while a game runs on FILE's folder\n";
}

int RunStateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    // The first list names options that take a value, read with Option(); the second names bare
    // flags, read with Has(). A new option needs an entry here as well as its handling below.
    auto parsed = ParseArgs(args, {"stars", "upgrades", "control"}, {"help", "force", "tutorial-played"}, error);
    if (!parsed) {
        return Fail(err, "", error);
    }
    // Answered before the positional words are looked at, so "state --help" works without a
    // command or FILE.
    if (parsed->Has("help")) {
        out << StateUsage();
        return 0;
    }
    if (parsed->Positional.empty()) {
        return Fail(err, "", "say dump or new (sortie-cli state --help)");
    }
    const std::string& command = parsed->Positional[0];
    if (command != "dump" && command != "new") {
        return Fail(err, "", "unknown command \"" + command + "\"; say dump or new");
    }
    if (parsed->Positional.size() < 2) {
        return Fail(err, command,
                    "the FILE to " + std::string(command == "dump" ? "read" : "write") + " is missing");
    }
    if (parsed->Positional.size() > 2) {
        return Fail(err, command, "unexpected argument \"" + parsed->Positional[2] + "\"");
    }
    if (parsed->Positional[1].empty()) {
        return Fail(err, command, "the FILE name is empty");
    }
    // Options meant for the other command are refused rather than silently ignored. An option
    // added for `new` belongs in one of these two lists.
    if (command == "dump") {
        for (const char* own : {"force", "tutorial-played"}) {
            if (parsed->Has(own))
                return Fail(err, command, "--" + std::string(own) + " belongs to state new");
        }
        for (const char* own : {"stars", "upgrades", "control"}) {
            if (parsed->Option(own) != nullptr)
                return Fail(err, command, "--" + std::string(own) + " belongs to state new");
        }
        return Dump(parsed->Positional[1], out, err);
    }
    NewRecordChoices choices;
    choices.TutorialPlayed = parsed->Has("tutorial-played");
    if (const std::string* stars = parsed->Option("stars")) {
        // The upper bound also makes the cast below lossless, since 999999999 fits in 32 bits.
        // --stars 1000000000 is refused, with the message left in `error`.
        const std::optional<int64_t> n = ParseInteger(*stars, 0, 999'999'999, "--stars", error);
        if (!n)
            return Fail(err, command, error);
        choices.Stars = static_cast<int32_t>(*n);
    }
    // The bound is taken from UpgradeShop, but the help text spells out "0 to 10" by hand, so the
    // two must change together.
    if (const std::string* upgrades = parsed->Option("upgrades")) {
        const std::optional<int64_t> n =
            ParseInteger(*upgrades, 0, UpgradeShop::kLevels, "--upgrades", error);
        if (!n)
            return Fail(err, command, error);
        choices.Upgrades = static_cast<int32_t>(*n);
    }
    // The method names are written out both in this message and in StateUsage; a new ControlMethod
    // has to be added to each.
    if (const std::string* control = parsed->Option("control")) {
        const std::optional<ControlMethod> method = Parse<ControlMethod>(*control);
        if (!method)
            return Fail(err, command,
                        "--control must be Keyboard, TapToFly, Joystick, LeftJoystick, MovingJoystick or GamePad, not \"" +
                            *control + "\"");
        choices.Control = *method;
    }
    return New(parsed->Positional[1], parsed->Has("force"), choices, out, err);
}

}  // namespace sortie::cli
