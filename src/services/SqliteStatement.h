#pragma once
// A prepared SQLite statement that owns its handle; values go in only as bound parameters.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sortie {

// One prepared statement; parameters are numbered from 1, result columns from 0.
class SqliteStatement {
public:
    enum class StepResult { Row, Done, Error };

    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the statement failed to prepare or a bind failed; Error() says why.
    bool Ok() const { return stmt != nullptr && error.empty(); }
    const std::string& Error() const { return error; }
    // SQLite's result code of the failure (its primary code: SQLITE_BUSY, SQLITE_CORRUPT...), or 0.
    int ErrorCode() const { return errorCode & 0xFF; }

    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::span<const uint8_t> bytes);

    StepResult Step();
    // Steps once and expects no row back.
    bool Run();

    int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;
    std::vector<uint8_t> ColumnBlob(int column) const;

private:
    void Fail(int code);

    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string error;
    int errorCode = 0;
};

}  // namespace sortie
