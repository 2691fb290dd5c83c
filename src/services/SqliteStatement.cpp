/*
 * Wraps one SQLite statement from preparing through binding and stepping to reading columns, and
 * finalizes it at the end. The first failure is remembered and turns later binds and steps into
 * no-ops, so a caller can chain the binds and look only at the outcome of the step.
 */
#include "services/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace sortie {

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : db(database) {
    if (db == nullptr) {
        error = "no database";
        return;
    }
    // The length is passed, so the text needs no terminator. With no tail pointer, anything after
    // the first statement is ignored.
    int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, so a moved-from or never prepared statement is destroyed
    // without harm.
    sqlite3_finalize(stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db(std::exchange(other.db, nullptr)),
      stmt(std::exchange(other.stmt, nullptr)),
      error(std::move(other.error)),
      errorCode(other.errorCode) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test, a self-move would finalize the handle it is about to keep.
    if (this != &other) {
        sqlite3_finalize(stmt);
        db = std::exchange(other.db, nullptr);
        stmt = std::exchange(other.stmt, nullptr);
        error = std::move(other.error);
        errorCode = other.errorCode;
    }
    return *this;
}

void SqliteStatement::Fail(int code) {
    // The first error stays, as it is the cause of what follows.
    if (!error.empty()) {
        return;
    }
    // Stored unmasked; ErrorCode() cuts it to the primary code, so 517 reads as 5, SQLITE_BUSY.
    errorCode = code;
    // The message belongs to the connection's latest call, so Fail must run before another call on
    // it.
    const char* message = db != nullptr ? sqlite3_errmsg(db) : nullptr;
    error = message != nullptr ? message : sqlite3_errstr(code);
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (Ok()) {
        int code = sqlite3_bind_int64(stmt, index, value);
        if (code != SQLITE_OK) {
            Fail(code);
        }
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (Ok()) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
        // Step.
        int code = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (code != SQLITE_OK) {
            Fail(code);
        }
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const uint8_t> bytes) {
    if (Ok()) {
        // A zero-length blob must not bind as NULL, so point at something valid.
        static const uint8_t kEmpty = 0;
        const void* data = bytes.empty() ? &kEmpty : bytes.data();
        int code = sqlite3_bind_blob64(stmt, index, data, bytes.size(), SQLITE_TRANSIENT);
        if (code != SQLITE_OK) {
            Fail(code);
        }
    }
    return *this;
}

SqliteStatement::StepResult SqliteStatement::Step() {
    if (!Ok()) {
        return StepResult::Error;
    }
    int code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) {
        return StepResult::Row;
    }
    if (code == SQLITE_DONE) {
        return StepResult::Done;
    }
    // A failed step, a busy one included, is recorded, so each later Step on this object returns
    // Error; trying again takes a new statement.
    Fail(code);
    return StepResult::Error;
}

bool SqliteStatement::Run() {
    // A row also gives false, but with Error() left empty.
    return Step() == StepResult::Done;
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    // Columns are readable only after Step returned Row. NULL reads as 0.
    return sqlite3_column_int64(stmt, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    // Asked after the text call, which may convert the value and so change its length. Using the
    // size keeps embedded zero bytes.
    int size = sqlite3_column_bytes(stmt, column);
    if (text == nullptr || size <= 0) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

std::vector<uint8_t> SqliteStatement::ColumnBlob(int column) const {
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    // SQLite returns a null pointer for a zero-length blob, so it and NULL both come back as an
    // empty vector.
    if (data == nullptr || size <= 0) {
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Copied because SQLite's pointer lasts only until the next step or finalize.
    return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace sortie
