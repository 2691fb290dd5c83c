/*
 * Stores a player profile, settings, scores and saved games in one SQLite database. Open must
 * succeed before the other calls: it creates the tables when the file's schema version is behind,
 * and keeps the connection in db for the rest. Each operation prepares its own statement, binds
 * its values and runs it; failures go through Fail, which leaves a message in lastError and
 * returns false. A lookup that finds no row returns true with an empty result, so false means a
 * database error.
 */
#include "services/ProfileStore.h"

#include <sqlite3.h>

#include <utility>

#include "services/SqliteStatement.h"

namespace sortie {

namespace {

// Waiting this long for another process's lock keeps a frame from stalling for good.
constexpr int kBusyTimeoutMs = 200;

// Run in order inside one transaction. The version number comes last and is committed with the
// tables, so a file marked 1 has them all; the IF NOT EXISTS clauses let the list run again over
// tables already there. CHECK (id = 1) holds the profile to a single row.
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

ProfileStore::ProfileStore(std::filesystem::path path) : file(std::move(path)) {}

ProfileStore::~ProfileStore() {
    Close();
}

// Can be called more than once: sqlite3_close_v2 ignores null, and clearing db lets Open start
// afresh. It also accepts a connection with an unfinalized statement and defers the real close,
// which Open needs when it closes while its query is in scope.
void ProfileStore::Close() {
    sqlite3_close_v2(db);
    db = nullptr;
}

bool ProfileStore::Fail(const std::string& what, const std::string& why) {
    lastError = file.filename().string() + ": " + what + ": " + why;
    return false;
}

bool ProfileStore::Exec(const char* sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Run()) {
        return Fail("cannot update the tables", statement.Error());
    }
    return true;
}

bool ProfileStore::Open() {
    if (db != nullptr) {
        return true;
    }
    sqlite3* handle = nullptr;
    int code =
        sqlite3_open_v2(file.string().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails; it carries the message and
        // must still be closed. It is null when there was no memory for it, so the text then comes
        // from the code.
        std::string why = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        sqlite3_close_v2(handle);
        return Fail("cannot open", why);
    }
    db = handle;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    int64_t version = 0;
    {
        SqliteStatement query(db, "PRAGMA user_version");
        if (query.Step() != SqliteStatement::StepResult::Row) {
            std::string why = query.Error();
            Close();
            return Fail("cannot read", why);
        }
        version = query.ColumnInt64(0);
    }
    if (version > kSchemaVersion) {
        Close();
        return Fail("cannot read",
                    "written by a newer version of the game (schema " + std::to_string(version) + ")");
    }
    if (version < kSchemaVersion) {
        // IMMEDIATE takes the write lock at the start, so a second process creating the tables
        // waits here, up to kBusyTimeoutMs, and not halfway through. A new database file has
        // version 0 and takes this path.
        bool ok = Exec("BEGIN IMMEDIATE");
        for (const char* sql : kCreateTables) {
            ok = ok && Exec(sql);
        }
        ok = ok && Exec("COMMIT");
        if (!ok) {
            // The first error is kept across the clean-up. ROLLBACK has nothing to undo when BEGIN
            // itself failed, so its result is ignored.
            std::string why = lastError;
            SqliteStatement rollback(db, "ROLLBACK");
            rollback.Run();
            Close();
            lastError = why;
            return false;
        }
    }
    return true;
}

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

// The row's id is fixed at 1, so a second call breaks the primary key and returns false, leaving
// the existing profile as it was.
bool ProfileStore::CreateProfile(const std::string& playerId) {
    SqliteStatement insert(db, "INSERT INTO profile (id, player_id, signed_in) VALUES (1, ?1, 0)");
    if (!insert.Bind(1, playerId).Run()) {
        return Fail("cannot create the profile", insert.Error());
    }
    return true;
}

// Needs the row from CreateProfile: without it the UPDATE matches nothing, which SQLite does not
// count as an error.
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

bool ProfileStore::SetSetting(const std::string& key, const std::string& value) {
    // An empty value is stored as no row at all, so GetSetting later gives an empty optional, not
    // an empty string. The DELETE has no ?2, which is why the value is bound only for the insert.
    SqliteStatement statement =
        value.empty() ? SqliteStatement(db, "DELETE FROM settings WHERE key = ?1")
                      : SqliteStatement(db,
                                        "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                                        " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    statement.Bind(1, key);
    if (!value.empty()) {
        statement.Bind(2, value);
    }
    if (!statement.Run()) {
        return Fail("cannot save a setting", statement.Error());
    }
    return true;
}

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
    // SQLite reads a negative LIMIT as no limit, so a maxEntries of zero or less returns the whole
    // board.
    query.Bind(1, board).Bind(2, int64_t{maxEntries > 0 ? maxEntries : -1});
    SqliteStatement::StepResult step;
    while ((step = query.Step()) == SqliteStatement::StepResult::Row) {
        LeaderboardEntry entry;
        entry.PlayerId = query.ColumnText(0);
        entry.Score = query.ColumnInt64(1);
        entry.ReportedUtcTicks = query.ColumnInt64(2);
        // Equal scores share a rank and the next lower score skips the places they took: 500, 400,
        // 400, 300 rank 1, 2, 2, 4. Comparing with the previous entry is enough because the rows
        // come sorted by score; among equals the earlier report comes first.
        bool tiesPrevious = !entries.empty() && entries.back().Score == entry.Score;
        entry.Rank = tiesPrevious ? entries.back().Rank : static_cast<int>(entries.size()) + 1;
        entries.push_back(std::move(entry));
    }
    if (step == SqliteStatement::StepResult::Error) {
        entries.clear();
        return Fail("cannot read the leaderboard", query.Error());
    }
    return true;
}

bool ProfileStore::Boards(std::vector<std::string>& boards) {
    boards.clear();
    // Boards have no table of their own: a name appears here once a score has been added under it.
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

// A name holds one saved game: saving under it again replaces the other columns in a single
// statement, so no half-updated slot is left.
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
