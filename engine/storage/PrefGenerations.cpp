// The generations of a key and whole-store replacement: the PrefStore operations that span more
// than one row, each in one transaction.
#include <sqlite3.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"

namespace engine {

namespace {

// A prepared statement for one use; finalized when the use ends.
struct Statement {
    // Stays null when there is no database or the SQL does not compile, so callers test the object
    // before binding.
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt != nullptr; }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so v need not outlive the call. A view with a
    // null pointer is bound as "" because NULL would break the NOT NULL columns. Parameters count
    // from 1, while the columns in ColumnText count from 0.
    void Text(int i, std::string_view v) {
        sqlite3_bind_text64(stmt, i, v.data() ? v.data() : "", v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    // Taking the length from SQLite keeps zero bytes inside the text; SQL NULL comes back as an
    // empty string.
    std::string ColumnText(int i) const {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i))) : std::string();
    }
};

bool Done(int rc) { return rc == SQLITE_DONE || rc == SQLITE_ROW; }

}  // namespace

bool PrefStore::Exec(const char* sql, std::string_view what) const {
    if (!db_) return false;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error(Str("Preferences: could not ", what, ": ", sqlite3_errmsg(db_)));
    return false;
}

// Runs body between BEGIN and COMMIT; when body returns false or the commit fails, everything it
// wrote is rolled back. IMMEDIATE takes the write lock at the start, so waiting for another writer
// happens before body has done anything. SQLite does not nest BEGIN, so body must not call another
// operation that uses this function.
template <class F>
bool PrefStore::InTransaction(std::string_view what, F&& body) {
    if (!db_ || readOnly_) return false;
    if (!Exec("BEGIN IMMEDIATE", what)) return false;
    if (body() && Exec("COMMIT", what)) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // The cache may hold something read or set during the undone work, so the next reads go to the
    // table.
    cache_.clear();
    return false;
}

// Adds a generation and trims the key to its newest ones: with keep 3, a fourth insert removes the
// oldest. Ordering by id instead of saved_at keeps this right when the clock is set back. Keep 0
// removes even the new row, and a negative LIMIT means no limit in SQLite. Call it inside
// InTransaction, so that both statements succeed or fail with the change they belong to.
bool PrefStore::KeepGeneration(std::string_view key, std::string_view value, int keep) {
    Statement insert(db_, "INSERT INTO generations(key, saved_at, value) VALUES(?1, ?2, ?3)");
    if (!insert) return false;
    insert.Text(1, key);
    sqlite3_bind_double(insert.stmt, 2, Clock::UtcNow().ToUnixSeconds());
    insert.Text(3, value);
    if (!Done(sqlite3_step(insert.stmt))) return false;
    Statement trim(db_,
                   "DELETE FROM generations WHERE key = ?1 AND id NOT IN "
                   "(SELECT id FROM generations WHERE key = ?1 ORDER BY id DESC LIMIT ?2)");
    if (!trim) return false;
    trim.Text(1, key);
    sqlite3_bind_int(trim.stmt, 2, keep);
    return Done(sqlite3_step(trim.stmt));
}

// Stores value under key and the same value as its newest generation, both or neither.
bool PrefStore::SetStringKeepingGenerations(std::string_view key, std::string_view value, int keep) {
    const bool ok = InTransaction("save with its generation", [&] {
        if (!setString_) return false;
        // SQLite refuses to bind to a statement that is still in the middle of a run.
        sqlite3_reset(setString_);
        // SQLITE_STATIC avoids a copy; key and value belong to the caller and outlive the step.
        sqlite3_bind_text64(setString_, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text64(setString_, 2, value.data() ? value.data() : "", value.size(), SQLITE_STATIC, SQLITE_UTF8);
        const bool stepped = Done(sqlite3_step(setString_));
        sqlite3_reset(setString_);
        return stepped && KeepGeneration(key, value, keep);
    });
    // Waits for the commit, so the cache cannot show a value that was rolled back.
    if (ok) cache_.insert_or_assign(std::string(key), Cached{true, false, 0, std::string(value), true});
    return ok;
}

std::vector<PrefStore::Generation> PrefStore::Generations(std::string_view key) const {
    std::vector<Generation> out;
    Statement q(db_, "SELECT id, saved_at, value FROM generations WHERE key = ?1 ORDER BY id DESC");
    if (!q) return out;  // a store from before generations, opened read-only
    q.Text(1, key);
    while (sqlite3_step(q.stmt) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(q.stmt, 0), sqlite3_column_double(q.stmt, 1), q.ColumnText(2)});
    return out;
}

// Makes a stored generation the current value again. The value being replaced becomes a generation
// of its own first, so a restore can itself be undone.
bool PrefStore::RestoreGeneration(std::string_view key, int64_t id, int keep) {
    // Copied out beforehand because the trim may delete the very row being restored: with keep 2
    // and generations 4 and 5, restoring 4 adds 6 and removes 4.
    std::string value;
    bool found = false;
    for (const Generation& g : Generations(key))
        if (g.id == id) {
            value = g.value;
            found = true;
        }
    if (!found) return false;
    // HasKey tells an absent key from one holding an empty string; an absent key leaves no
    // generation behind.
    const bool hadValue = HasKey(key);
    const std::string current = GetString(key);
    const bool ok = InTransaction("restore a generation", [&] {
        if (hadValue && !KeepGeneration(key, current, keep)) return false;
        Statement set(db_,
                      "INSERT INTO prefs(key, int_value, string_value) VALUES(?1, NULL, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET int_value = NULL, string_value = excluded.string_value");
        if (!set) return false;
        set.Text(1, key);
        set.Text(2, value);
        return Done(sqlite3_step(set.stmt));
    });
    if (ok) cache_.insert_or_assign(std::string(key), Cached{true, false, 0, value, true});
    return ok;
}

// Reads the table itself, not the cache, in key order.
std::vector<PrefStore::Entry> PrefStore::AllEntries() const {
    std::vector<Entry> out;
    Statement q(db_, "SELECT key, int_value, string_value FROM prefs ORDER BY key");
    if (!q) return out;
    while (sqlite3_step(q.stmt) == SQLITE_ROW) {
        Entry e;
        e.key = q.ColumnText(0);
        e.isInt = sqlite3_column_type(q.stmt, 1) == SQLITE_INTEGER;
        // A NULL column reads as 0, so a string entry gets intValue 0.
        e.intValue = sqlite3_column_int64(q.stmt, 1);
        e.stringValue = q.ColumnText(2);
        out.push_back(std::move(e));
    }
    return out;
}

// Swaps the whole contents of prefs for entries after putting the old value of keepKey among its
// generations. The generations table is not emptied. A key that occurs twice in entries breaks the
// primary key, and the old contents come back with the rollback.
bool PrefStore::ReplaceAll(const std::vector<Entry>& entries, std::string_view keepKey, int keep) {
    const bool hadValue = HasKey(keepKey);
    const std::string current = GetString(keepKey);
    const bool ok = InTransaction("replace every key", [&] {
        if (hadValue && !KeepGeneration(keepKey, current, keep)) return false;
        if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        Statement insert(db_, "INSERT INTO prefs(key, int_value, string_value) VALUES(?1, ?2, ?3)");
        if (!insert) return false;
        for (const Entry& e : entries) {
            // Reset keeps the old bindings, so each row binds both value columns; otherwise the
            // previous row's value would slip into this one.
            sqlite3_reset(insert.stmt);
            insert.Text(1, e.key);
            if (e.isInt) {
                sqlite3_bind_int64(insert.stmt, 2, e.intValue);
                sqlite3_bind_null(insert.stmt, 3);
            } else {
                sqlite3_bind_null(insert.stmt, 2);
                insert.Text(3, e.stringValue);
            }
            if (!Done(sqlite3_step(insert.stmt))) return false;
        }
        return true;
    });
    // Any cached key may have changed, so nothing is kept.
    cache_.clear();
    return ok;
}

}  // namespace engine
