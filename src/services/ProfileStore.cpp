/*
 * Keeps the player's profile, settings, scores and saved games in one SQLite file. Open makes
 * attempts through TryOpen, which connects, creates the tables in an empty file and checks both
 * integrity and columns; the outcome decides whether the file is used, left alone with an error,
 * or moved aside and replaced. The reads and writes further down all go through the connection in
 * db, so Open has to succeed before them. Each builds one statement, binds and steps it, and turns
 * an SQLite error into false and a message through Fail. A missing row is no error: reads return
 * true with an empty optional or list.
 */
#include "services/ProfileStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "services/SqliteStatement.h"

namespace sortie {

namespace {

// Waiting this long for another process's lock keeps a frame from stalling for good.
constexpr int kBusyTimeoutMs = 200;

// CreateTables runs these in order inside one transaction, so the version number becomes visible
// together with the tables or not at all. CHECK (id = 1) limits the profile table to a single row.
// A column the code comes to rely on belongs in NeededTables as well, or an existing file without
// it would pass the check in TryOpen.
constexpr const char* kCreateTables[] = {
    "CREATE TABLE IF NOT EXISTS profile ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " player_id TEXT NOT NULL,"
    " signed_in INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY,"
    " value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " board TEXT NOT NULL,"
    " player_id TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reported_ticks INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, score DESC)",
    "CREATE TABLE IF NOT EXISTS slots ("
    " name TEXT PRIMARY KEY,"
    " data BLOB NOT NULL,"
    " description TEXT NOT NULL,"
    " played_ticks INTEGER NOT NULL,"
    " modified_ticks INTEGER NOT NULL)",
    "PRAGMA user_version = 1",
};

}  // namespace

// Touches no file yet; db stays unset until Open.
ProfileStore::ProfileStore(std::filesystem::path path) : file(std::move(path)) {}

ProfileStore::~ProfileStore() {
    Close();
}

// May be called twice, since SQLite ignores a null handle here. The _v2 form matters: TryOpen
// closes while a statement of its own is still in scope, and this form puts off the real close
// until that statement is finalized. The null db is what tells Open to connect again.
void ProfileStore::Close() {
    sqlite3_close_v2(db);
    db = nullptr;
}

// Returns false in every case, so a caller can report and leave in one return statement. The
// message carries the file's name without its folder.
bool ProfileStore::Fail(const std::string& what, const std::string& why) {
    lastError = file.filename().string() + ": " + what + ": " + why;
    return false;
}

namespace {

// What a failed call's result code says of the file.
enum class CodeMeaning { Locked, Damaged, Other };

// Extended result codes keep the primary code in their low byte, so the mask makes both kinds
// match: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, which is SQLITE_BUSY.
CodeMeaning Meaning(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return CodeMeaning::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return CodeMeaning::Damaged;
        default:
            return CodeMeaning::Other;
    }
}

// The tables the game reads and writes and the columns it needs of each; more are no harm.
struct NeededTable {
    const char* Name;
    const char* TableInfo;
    std::vector<std::string> Columns;
};

// A column listed here but not made by kCreateTables would fail even a brand-new file, and Open
// would then report that it cannot be made anew.
const std::vector<NeededTable>& NeededTables() {
    static const std::vector<NeededTable> tables = {
        {"profile", "PRAGMA table_info(profile)", {"id", "player_id", "signed_in"}},
        {"settings", "PRAGMA table_info(settings)", {"key", "value"}},
        {"scores", "PRAGMA table_info(scores)", {"id", "board", "player_id", "score", "reported_ticks"}},
        {"slots",
         "PRAGMA table_info(slots)",
         {"name", "data", "description", "played_ticks", "modified_ticks"}},
    };
    return tables;
}

// Where SQLite keeps a file's journals; they go wherever the file goes.
constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

// One attempt at opening. Unless it returns Opened, the connection is closed again, db is null and
// `why` holds the reason; Open relies on this to retry or to rename the file.
ProfileStore::OpenOutcome ProfileStore::TryOpen(std::string& why) {
    // Turns a failed statement into an outcome. The code and text are passed in as arguments, so
    // they are read from the statement before Close runs.
    const auto outcome = [&](int code, const std::string& what) {
        why = what;
        Close();
        switch (Meaning(code)) {
            case CodeMeaning::Locked:
                return OpenOutcome::Locked;
            case CodeMeaning::Damaged:
                return OpenOutcome::Damaged;
            case CodeMeaning::Other:
                break;
        }
        return OpenOutcome::Failed;
    };
    sqlite3* handle = nullptr;
    const int code =
        sqlite3_open_v2(file.string().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a handle even when opening fails. It carries the detailed message and
    // still has to be closed; it is null when there was no memory for one.
    if (code != SQLITE_OK) {
        why = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        sqlite3_close_v2(handle);
        // Anything but a lock counts as Failed here, so Open leaves a file it could not open where
        // it is.
        return Meaning(code) == CodeMeaning::Locked ? OpenOutcome::Locked : OpenOutcome::Failed;
    }
    db = handle;
    // Set before the first query, so that one already waits for a lock. A held lock costs an
    // attempt about 200 ms, which makes Open(3) give up after roughly 600 ms.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    int64_t version = 0;
    {
        // SQLite puts off reading the file until the first query, so content that is not a
        // database shows up here as SQLITE_NOTADB and not in the open call above.
        SqliteStatement query(db, "PRAGMA user_version");
        if (query.Step() != SqliteStatement::StepResult::Row)
            return outcome(query.ErrorCode(), query.Error());
        version = query.ColumnInt64(0);
    }
    // Newer is kept apart from Foreign so that Open does not move the file aside: a newer game's
    // data stays in place for that game.
    if (version > kSchemaVersion) {
        why = "written by a newer version of the game (schema " + std::to_string(version) + ")";
        Close();
        return OpenOutcome::Newer;
    }
    // SQLite reports version 0 for a new or zero-length file. Such a file has no rows in
    // sqlite_master and goes on to CreateTables, while a single table or index is enough to make
    // it Foreign.
    if (version < kSchemaVersion) {
        // A file the game never finished making is empty; anything in it is another program's.
        SqliteStatement tables(db, "SELECT name FROM sqlite_master LIMIT 1");
        const SqliteStatement::StepResult step = tables.Step();
        if (step == SqliteStatement::StepResult::Error)
            return outcome(tables.ErrorCode(), tables.Error());
        if (step == SqliteStatement::StepResult::Row) {
            why = "schema 0 with tables of its own";
            Close();
            return OpenOutcome::Foreign;
        }
        const OpenOutcome created = CreateTables(why);
        if (created != OpenOutcome::Opened) {
            Close();
            return created;
        }
    }
    {
        // A sound file gives one row reading "ok"; otherwise the first row describes a problem and
        // becomes the reason shown to the player. The check reads through the database, so opening
        // takes longer as the file grows.
        SqliteStatement check(db, "PRAGMA quick_check");
        if (check.Step() != SqliteStatement::StepResult::Row)
            return outcome(check.ErrorCode(), check.Error());
        const std::string verdict = check.ColumnText(0);
        if (verdict != "ok") {
            why = verdict;
            Close();
            return OpenOutcome::Damaged;
        }
    }
    const std::string problem = SchemaProblem();
    if (!problem.empty()) {
        why = problem;
        // SchemaProblem answers in text alone, so the word "locked" is what tells a lock from a
        // wrong schema. The difference matters because Open moves a Foreign file aside but only
        // retries a Locked one. No table or column name may contain that word.
        const bool locked = problem.find("locked") != std::string::npos;
        Close();
        return locked ? OpenOutcome::Locked : OpenOutcome::Foreign;
    }
    return OpenOutcome::Opened;
}

// IMMEDIATE takes the write lock at the start, so a competing writer is met before any table is
// made. A failure rolls everything back, leaving the file empty for the next attempt; closing the
// connection is left to TryOpen.
ProfileStore::OpenOutcome ProfileStore::CreateTables(std::string& why) {
    SqliteStatement begin(db, "BEGIN IMMEDIATE");
    if (!begin.Run()) {
        why = begin.Error();
        return Meaning(begin.ErrorCode()) == CodeMeaning::Locked ? OpenOutcome::Locked : OpenOutcome::Failed;
    }
    for (const char* sql : kCreateTables) {
        SqliteStatement statement(db, sql);
        if (!statement.Run()) {
            why = "cannot update the tables: " + statement.Error();
            const int code = statement.ErrorCode();
            SqliteStatement rollback(db, "ROLLBACK");
            rollback.Run();
            switch (Meaning(code)) {
                case CodeMeaning::Locked:
                    return OpenOutcome::Locked;
                case CodeMeaning::Damaged:
                    return OpenOutcome::Damaged;
                case CodeMeaning::Other:
                    break;
            }
            return OpenOutcome::Failed;
        }
    }
    // COMMIT can still meet a lock held by a reader, and a COMMIT refused that way leaves the
    // transaction open, hence the rollback.
    SqliteStatement commit(db, "COMMIT");
    if (!commit.Run()) {
        why = "cannot update the tables: " + commit.Error();
        SqliteStatement rollback(db, "ROLLBACK");
        rollback.Run();
        return Meaning(commit.ErrorCode()) == CodeMeaning::Locked ? OpenOutcome::Locked : OpenOutcome::Failed;
    }
    return OpenOutcome::Opened;
}

// Returns an empty string when every needed table and column is there, otherwise the first problem
// found, such as "table slots has no column data". Column types and constraints are not compared.
std::string ProfileStore::SchemaProblem() {
    for (const NeededTable& table : NeededTables()) {
        SqliteStatement info(db, table.TableInfo);
        std::vector<std::string> columns;
        SqliteStatement::StepResult step;
        while ((step = info.Step()) == SqliteStatement::StepResult::Row)
            columns.push_back(info.ColumnText(1));
        if (step == SqliteStatement::StepResult::Error)
            return Meaning(info.ErrorCode()) == CodeMeaning::Locked ? "locked: " + info.Error()
                                                                    : info.Error();
        if (columns.empty())
            return std::string("no table ") + table.Name;
        for (const std::string& column : table.Columns) {
            if (std::find(columns.begin(), columns.end(), column) == columns.end())
                return std::string("table ") + table.Name + " has no column " + column;
        }
    }
    return {};
}

// Tries ".damaged", then ".damaged-2" up to ".damaged-999", so earlier copies are kept. Returns
// the new path, or an empty one with the reason in `why`. The connection must be closed by now, as
// TryOpen leaves it.
std::filesystem::path ProfileStore::MoveAside(std::string& why) {
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = file;
        candidate += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        // symlink_status looks at the name itself, so a link whose target is gone still counts as
        // taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) {
            target = candidate;
            break;
        }
    }
    if (target.empty()) {
        why = "no free name";
        return {};
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // A journal left under the old name could be applied by SQLite to the new file made there. The
    // suffix goes after the new name, so "a.db-wal" becomes "a.db.damaged-wal" and still belongs
    // to "a.db.damaged".
    for (const char* suffix : kJournalSuffixes) {
        std::filesystem::path journal = file;
        journal += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) {
            std::filesystem::path aside = target;
            aside += suffix;
            std::filesystem::rename(journal, aside, ec);
        }
    }
    return target;
}

// Does nothing when already open. `attempts` includes the first try, so 1 or less means a single
// one, and only a lock is worth repeating. Returning true with a notice set means the old file was
// replaced and the game starts with empty tables.
bool ProfileStore::Open(int attempts) {
    if (db != nullptr) {
        return true;
    }
    notice.clear();
    std::string why;
    OpenOutcome outcome = TryOpen(why);
    for (int attempt = 1; attempt < attempts && outcome == OpenOutcome::Locked; ++attempt)
        outcome = TryOpen(why);
    switch (outcome) {
        case OpenOutcome::Opened:
            return true;
        case OpenOutcome::Locked:
            return Fail("cannot open",
                        "locked by another program (" + why + "); the game service is off until it is free");
        case OpenOutcome::Newer:
            return Fail("cannot read", why);
        case OpenOutcome::Failed:
            return Fail("cannot open", why);
        // Only these two outcomes go on to replace the file; the cases above return and leave it
        // in place.
        case OpenOutcome::Damaged:
        case OpenOutcome::Foreign:
            break;
    }
    const std::string kind =
        (outcome == OpenOutcome::Damaged ? "damaged (" : "of another schema (") + why + ")";
    std::string moveError;
    const std::filesystem::path aside = MoveAside(moveError);
    if (aside.empty())
        return Fail("is " + kind, "cannot move it aside: " + moveError);
    std::string again;
    // The path is free now, so this creates a new file. Should it fail, the old file stays under
    // its new name and is not put back.
    if (TryOpen(again) != OpenOutcome::Opened)
        return Fail("cannot be made anew", again);
    notice = file.filename().string() + " was " + kind + "; moved aside to " + aside.filename().string() +
             " and made anew";
    return true;
}

// True with an empty `profile` means none has been created yet; false means the read failed and
// says nothing about whether one exists.
bool ProfileStore::LoadProfile(std::optional<ProfileRecord>& profile) {
    profile.reset();
    SqliteStatement query(db, "SELECT player_id, signed_in FROM profile WHERE id = 1");
    switch (query.Step()) {
        case SqliteStatement::StepResult::Row:
            profile = ProfileRecord{query.ColumnText(0), query.ColumnInt64(1) != 0};
            return true;
        case SqliteStatement::StepResult::Done:
            return true;
        case SqliteStatement::StepResult::Error:
            break;
    }
    return Fail("cannot read the profile", query.Error());
}

// The id is fixed at 1, so a second call breaks the primary key and returns false, leaving the
// first profile as it was.
bool ProfileStore::CreateProfile(const std::string& playerId) {
    SqliteStatement insert(db, "INSERT INTO profile (id, player_id, signed_in) VALUES (1, ?1, 0)");
    if (!insert.Bind(1, playerId).Run()) {
        return Fail("cannot create the profile", insert.Error());
    }
    return true;
}

// An UPDATE that matches no row still succeeds in SQLite, so CreateProfile has to come first for
// the flag to be kept.
bool ProfileStore::SetSignedIn(bool signedIn) {
    SqliteStatement update(db, "UPDATE profile SET signed_in = ?1 WHERE id = 1");
    if (!update.Bind(1, int64_t{signedIn ? 1 : 0}).Run()) {
        return Fail("cannot save the sign-in", update.Error());
    }
    return true;
}

bool ProfileStore::GetSetting(const std::string& key, std::optional<std::string>& value) {
    value.reset();
    SqliteStatement query(db, "SELECT value FROM settings WHERE key = ?1");
    query.Bind(1, key);
    switch (query.Step()) {
        case SqliteStatement::StepResult::Row:
            value = query.ColumnText(0);
            return true;
        case SqliteStatement::StepResult::Done:
            return true;
        case SqliteStatement::StepResult::Error:
            break;
    }
    return Fail("cannot read a setting", query.Error());
}

// An empty value deletes the key, so GetSetting then gives an empty optional instead of an empty
// string. Deleting a key that is not there succeeds too.
bool ProfileStore::SetSetting(const std::string& key, const std::string& value) {
    SqliteStatement statement =
        value.empty() ? SqliteStatement(db, "DELETE FROM settings WHERE key = ?1")
                      : SqliteStatement(db,
                                        "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                                        " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    statement.Bind(1, key);
    // The DELETE text has no ?2, and binding a parameter a statement lacks is an error in SQLite.
    if (!value.empty()) {
        statement.Bind(2, value);
    }
    if (!statement.Run()) {
        return Fail("cannot save a setting", statement.Error());
    }
    return true;
}

// Every call adds a row, so a player can appear several times on one board. The ticks later settle
// the order of equal scores.
bool ProfileStore::AddScore(const std::string& board, const std::string& playerId, int64_t score,
                            int64_t utcTicks) {
    SqliteStatement insert(db,
                           "INSERT INTO scores (board, player_id, score, reported_ticks)"
                           " VALUES (?1, ?2, ?3, ?4)");
    if (!insert.Bind(1, board).Bind(2, playerId).Bind(3, score).Bind(4, utcTicks).Run()) {
        return Fail("cannot record the score", insert.Error());
    }
    return true;
}

bool ProfileStore::RankedScores(const std::string& board, int maxEntries,
                                std::vector<LeaderboardEntry>& entries) {
    entries.clear();
    SqliteStatement query(db,
                          "SELECT player_id, score, reported_ticks FROM scores WHERE board = ?1"
                          " ORDER BY score DESC, reported_ticks ASC, id ASC LIMIT ?2");
    // SQLite reads a negative LIMIT as no limit, so a `maxEntries` of 0 or less returns the whole
    // board.
    query.Bind(1, board).Bind(2, int64_t{maxEntries > 0 ? maxEntries : -1});
    SqliteStatement::StepResult step;
    while ((step = query.Step()) == SqliteStatement::StepResult::Row) {
        LeaderboardEntry entry;
        entry.PlayerId = query.ColumnText(0);
        entry.Score = query.ColumnInt64(1);
        entry.ReportedUtcTicks = query.ColumnInt64(2);
        bool tiesPrevious = !entries.empty() && entries.back().Score == entry.Score;
        // Equal scores share a rank and the next lower score skips ahead: 900, 900, 700 get ranks
        // 1, 1 and 3, the last because two entries are already listed. This needs the rows sorted
        // by score from the top.
        entry.Rank = tiesPrevious ? entries.back().Rank : static_cast<int>(entries.size()) + 1;
        entries.push_back(std::move(entry));
    }
    // The loop ends on an error as well as at the last row, so a partly read board is thrown away
    // and not passed off as complete.
    if (step == SqliteStatement::StepResult::Error) {
        entries.clear();
        return Fail("cannot read the leaderboard", query.Error());
    }
    return true;
}

bool ProfileStore::Boards(std::vector<std::string>& boards) {
    boards.clear();
    SqliteStatement query(db, "SELECT DISTINCT board FROM scores ORDER BY board");
    SqliteStatement::StepResult step;
    while ((step = query.Step()) == SqliteStatement::StepResult::Row) {
        boards.push_back(query.ColumnText(0));
    }
    if (step == SqliteStatement::StepResult::Error) {
        boards.clear();
        return Fail("cannot list the leaderboards", query.Error());
    }
    return true;
}

// An unused name gives true and an empty `slot`. The columns are read in the order of the SELECT,
// which must match the order of SlotRecord's fields.
bool ProfileStore::LoadSlot(const std::string& name, std::optional<SlotRecord>& slot) {
    slot.reset();
    SqliteStatement query(db,
                          "SELECT data, description, played_ticks, modified_ticks FROM slots"
                          " WHERE name = ?1");
    query.Bind(1, name);
    switch (query.Step()) {
        case SqliteStatement::StepResult::Row:
            slot = SlotRecord{name, query.ColumnBlob(0), query.ColumnText(1), query.ColumnInt64(2),
                              query.ColumnInt64(3)};
            return true;
        case SqliteStatement::StepResult::Done:
            return true;
        case SqliteStatement::StepResult::Error:
            break;
    }
    return Fail("cannot read the saved game", query.Error());
}

// Writes a new slot or replaces all columns of the one with the same name. It is a single
// statement, so a failed write leaves the earlier save intact.
bool ProfileStore::SaveSlot(const SlotRecord& slot) {
    SqliteStatement upsert(db,
                           "INSERT INTO slots (name, data, description, played_ticks, modified_ticks)"
                           " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (name) DO UPDATE SET"
                           " data = excluded.data, description = excluded.description,"
                           " played_ticks = excluded.played_ticks,"
                           " modified_ticks = excluded.modified_ticks");
    upsert.Bind(1, slot.Name)
        .BindBlob(2, slot.Bytes)
        .Bind(3, slot.Description)
        .Bind(4, slot.PlayedTicks)
        .Bind(5, slot.ModifiedUtcTicks);
    if (!upsert.Run()) {
        return Fail("cannot write the saved game", upsert.Error());
    }
    return true;
}

}  // namespace sortie
