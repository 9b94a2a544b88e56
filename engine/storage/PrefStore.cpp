/*
 * Stores integer and string preferences in a SQLite table with a cache in front of it.
 * PrefStoreOpener checks the file, creates missing tables and prepares the statements; Open adds
 * the recovery, moving a damaged file aside and falling back to memory when no file can be used.
 * Reads go through Lookup, which fills cache_ on a miss. Writes to a single key step their
 * statement first and touch the cache afterwards, so the cache never shows a value the table
 * refused.
 */
#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A row uses one of its two value columns and leaves the other NULL, which is how the readers tell
// an integer from a string.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT)";
// With AUTOINCREMENT an id is not reused even after its row is deleted, so id order is the order
// of saving and an old id cannot come to mean a newer generation.
constexpr const char* kGenerationsSchema =
    "CREATE TABLE IF NOT EXISTS generations(id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL, "
    "saved_at REAL NOT NULL, value TEXT NOT NULL)";
constexpr const char* kGet = "SELECT int_value, string_value FROM prefs WHERE key = ?1";
constexpr const char* kHas = "SELECT 1 FROM prefs WHERE key = ?1";
// Overwrites an existing row and clears the other type: after SetString("a", "x") and SetInt("a",
// 5) the row is (a, 5, NULL), and GetString("a") gives its default.
constexpr const char* kSetInt =
    "INSERT INTO prefs(key, int_value, string_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, string_value = NULL";
constexpr const char* kSetString =
    "INSERT INTO prefs(key, int_value, string_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, string_value = excluded.string_value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Damaged lets Open move the file away and start afresh. Failed, for example a locked file or one
// without access rights, must leave the file where it is.
enum class OpenOutcome { Ok, Damaged, Failed };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string reason;
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xFF is 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement when the call that used it ends, so the next use starts clean and no read
// transaction stays open.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() { sqlite3_reset(stmt); }
};

// SQLITE_STATIC means SQLite keeps the pointer without copying, so text must live until the
// statement has been stepped. A reset does not drop the binding, so every use has to bind again
// first.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view must stay an empty string.
    sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string UnixTimeText() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace

// Builds a store step by step and tells a damaged file from one that merely cannot be opened.
struct PrefStoreOpener {
    // Finalizes the statements before closing their connection. Each pointer is set to null, so it
    // may run on a half-opened store and again from the destructor.
    static void Close(PrefStore& s) {
        for (sqlite3_stmt** stmt : {&s.get_, &s.has_, &s.setInt_, &s.setString_, &s.delete_, &s.deleteAll_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (s.db_) sqlite3_close_v2(s.db_);
        s.db_ = nullptr;
    }

    static OpenResult Fail(PrefStore& s, int rc, bool damaged) {
        OpenResult r;
        // A caller can declare damage that the code alone does not show, as TryOpen does for a
        // table of the wrong shape.
        r.outcome = damaged || IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
        // The message belongs to the connection, so it is copied before Close. Without a
        // connection only the general text for the code is available.
        r.reason = s.db_ ? sqlite3_errmsg(s.db_) : sqlite3_errstr(rc);
        Close(s);
        return r;
    }

    // Opens and prepares the store in place; path_ and readOnly_ must already be set. Every
    // failing path closes the store again, so the same object can be tried a second time.
    static OpenResult TryOpen(PrefStore& s, bool inMemory) {
        const std::string name = inMemory ? std::string(":memory:") : s.path_.string();
        const int flags = s.readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(name.c_str(), &s.db_, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(s, rc, false);
        // From here on codes may carry extra detail in the higher bits, which is why comparisons
        // mask with 0xFF.
        sqlite3_extended_result_codes(s.db_, 1);
        // Waits up to a second for a lock held by another connection before giving up with a busy
        // error.
        sqlite3_busy_timeout(s.db_, 1000);
        // Everything is checked before anything is written, so a file we end up moving aside is
        // left exactly as we found it. The first statement reads the header: a file that is not a
        // database fails here.
        if (OpenResult r = CheckIntegrity(s); r.outcome != OpenOutcome::Ok) return r;
        bool hasTable = false;
        if ((rc = HasPrefsTable(s, hasTable)) != SQLITE_OK) return Fail(s, rc, false);
        // A read-only store cannot add the table, so a database without one has nothing to offer;
        // a writable store creates it just below.
        if (!hasTable && s.readOnly_) {
            Close(s);
            return {OpenOutcome::Damaged, "it holds no preferences"};
        }
        if (!hasTable && (rc = sqlite3_exec(s.db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Fail(s, rc, false);
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kGet, &s.get_},       {kHas, &s.has_},       {kSetInt, &s.setInt_},
            {kSetString, &s.setString_}, {kDelete, &s.delete_}, {kDeleteAll, &s.deleteAll_},
        };
        // If one fails to compile, Close, called by Fail, finalizes those already prepared.
        for (const auto& [sql, stmt] : statements) {
            rc = sqlite3_prepare_v3(s.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            // Our fixed statements fail to compile only if "prefs" has another shape: a foreign file.
            if (rc != SQLITE_OK) return Fail(s, rc, (rc & 0xFF) == SQLITE_ERROR);
        }
        // Only once the file is known to be ours.
        if (!s.readOnly_ && (rc = sqlite3_exec(s.db_, kGenerationsSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Fail(s, rc, false);
        // Switching to WAL is recorded in the file, so it too waits until the checks are over.
        // With synchronous=FULL each commit is synced to disk, so a write that has returned
        // survives a power loss. A store in memory has no file to protect.
        if (!inMemory && !s.readOnly_) {
            if ((rc = sqlite3_exec(s.db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
                return Fail(s, rc, false);
            if ((rc = sqlite3_exec(s.db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
                return Fail(s, rc, false);
        }
        return {};
    }

    // A row means the table exists and DONE means it does not; both count as success. Any other
    // code goes back to the caller with has left false.
    static int HasPrefsTable(PrefStore& s, bool& has) {
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(s.db_, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &q, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(q);
        has = rc == SQLITE_ROW;
        sqlite3_finalize(q);
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    static OpenResult CheckIntegrity(PrefStore& s) {
        sqlite3_stmt* check = nullptr;
        // The argument stops the check at the first problem. A sound database answers with the
        // single row "ok", and so does a newly created empty one.
        int rc = sqlite3_prepare_v2(s.db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
        if (rc != SQLITE_OK) return Fail(s, rc, false);
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            // Copied now because finalizing the statement frees the column text.
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return Fail(s, rc, false);
        if (verdict != "ok") {
            Close(s);
            return {OpenOutcome::Damaged, "integrity check failed: " + verdict};
        }
        return {};
    }

    // Renames the damaged file (and its journal files) out of the way; false if that failed.
    static bool MoveAside(const std::filesystem::path& file, std::filesystem::path& target, std::string& error) {
        namespace fs = std::filesystem;
        const std::string base = file.string() + ".damaged-" + UnixTimeText();
        target = base;
        std::error_code ec;
        // Looks for a free name, since a rename could replace an earlier damaged file. Two moves
        // within one second give x.damaged-1700000000 and x.damaged-1700000000-2.
        for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
        // The main file goes first; if that fails, the journal files have not been touched and the
        // set stays together.
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        // SQLite finds these files by the name of the database, so they take the new name along
        // with it. One that cannot be renamed is removed, or it would lie beside the fresh store
        // as if it belonged to it.
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path side = file.string() + suffix;
            if (fs::exists(side, ec)) {
                fs::rename(side, target.string() + suffix, ec);
                if (ec) fs::remove(side, ec);
            }
        }
        return true;
    }
};

// Returns an object even when SQLite fails. Its statements are then null: reads give the defaults
// and writes return false.
std::unique_ptr<PrefStore> PrefStore::InMemory() {
    std::unique_ptr<PrefStore> store(new PrefStore());
    if (OpenResult r = PrefStoreOpener::TryOpen(*store, true); r.outcome != OpenOutcome::Ok)
        Log::Error(Str("Could not create the in-memory preferences: ", r.reason));
    return store;
}

// Never creates, moves or repairs anything: a file that is absent, damaged or unreadable gives
// nullptr and a message in error.
std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "there is no store file " + file.string();
        return nullptr;
    }
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->path_ = file;
    store->readOnly_ = true;
    if (OpenResult r = PrefStoreOpener::TryOpen(*store, false); r.outcome != OpenOutcome::Ok) {
        error = Str("the store file ", file.string(), r.outcome == OpenOutcome::Damaged ? " is damaged (" : " cannot be read (",
                    r.reason, ")");
        return nullptr;
    }
    return store;
}

// Always returns a store. A damaged file is moved aside and the opening tried once more; any other
// failure leaves the file alone and uses memory, so changes then last only for the session.
std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->path_ = file;
    OpenResult r = PrefStoreOpener::TryOpen(*store, false);
    if (r.outcome == OpenOutcome::Damaged) {
        std::filesystem::path target;
        std::string moveError;
        if (!PrefStoreOpener::MoveAside(file, target, moveError)) {
            Log::Error(Str("Preferences file \"", file.string(), "\" is damaged (", r.reason,
                           ") and could not be moved aside (", moveError,
                           "); preferences are kept in memory for this session"));
            return InMemory();
        }
        Log::Error(Str("Preferences file \"", file.string(), "\" is damaged (", r.reason, "); moved it to \"",
                       target.string(), "\" and started a fresh store"));
        // The name is free again, so this creates a new database. If that fails as well, the check
        // below falls back to memory.
        r = PrefStoreOpener::TryOpen(*store, false);
    }
    if (r.outcome != OpenOutcome::Ok) {
        Log::Error(Str("Could not open preferences file \"", file.string(), "\" (", r.reason,
                       "); preferences are kept in memory for this session"));
        return InMemory();
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInDataDir(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Only logged: Open fails by itself if the folder is really missing, and falls back to memory.
    if (ec) Log::Error(Str("Could not create the data folder \"", dataDir.string(), "\": ", ec.message()));
    return Open(dataDir / FileName);
}

PrefStore::~PrefStore() { PrefStoreOpener::Close(*this); }

// ROW and DONE both count as success, so true does not say that a row was found.
bool PrefStore::Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    Log::Error(Str("Preferences: could not ", what, " \"", key, "\": ", sqlite3_errmsg(db_)));
    return false;
}

// Returns the cached entry, reading the table on the first request. Missing keys are cached too,
// so asking for them again costs no query. The reference points into cache_ and must not be kept
// across a write or a clear.
const PrefStore::Cached& PrefStore::Lookup(std::string_view key) const {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    Cached c;
    if (get_) {
        // The reset comes at the end of this block, after the text has been copied; SQLite's
        // column pointers do not survive it.
        StatementUse use{get_};
        BindText(get_, 1, key);
        // The data count is above zero only while the statement stands on a row, which separates a
        // found key from a missing one.
        if (Step(get_, "read", key) && sqlite3_data_count(get_) > 0) {
            c.present = true;
            if (sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
                c.isInt = true;
                c.intValue = sqlite3_column_int64(get_, 0);
            }
            if (sqlite3_column_type(get_, 1) == SQLITE_TEXT) {
                // The pointer and byte count together keep zero bytes within the string. An empty
                // string may come back as a null pointer, hence the test below.
                const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 1));
                const int size = sqlite3_column_bytes(get_, 1);
                c.hasString = true;
                c.stringValue = text ? std::string(text, static_cast<size_t>(size)) : std::string();
            }
        }
    }
    return cache_.emplace(std::string(key), std::move(c)).first->second;
}

// The column holds 64 bits, so a stored 3000000000 does not fit an int and gives the default, as
// does a key that holds a string.
int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const Cached& c = Lookup(key);
    if (!c.isInt) return defaultValue;
    return c.intValue >= INT_MIN && c.intValue <= INT_MAX ? static_cast<int>(c.intValue) : defaultValue;
}

// Returns a copy, so the result stays good after later writes. A key holding an integer gives the
// default; no conversion takes place.
std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Cached& c = Lookup(key);
    return c.hasString ? c.stringValue : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return Lookup(key).present; }

// In a read-only store the statement exists but its step fails, which is logged and returned as
// false.
bool PrefStore::SetInt(std::string_view key, int value) {
    if (!setInt_) return false;
    StatementUse use{setInt_};
    BindText(setInt_, 1, key);
    sqlite3_bind_int64(setInt_, 2, value);
    if (!Step(setInt_, "write", key)) {
        // Forgets the entry so that the next read shows what the table really holds.
        cache_.erase(std::string(key));
        return false;
    }
    cache_.insert_or_assign(std::string(key), Cached{true, true, value, {}, false});
    return true;
}

// Adds no generation, unlike SetStringKeepingGenerations. An empty value is still a value: HasKey
// is true afterwards.
bool PrefStore::SetString(std::string_view key, std::string_view value) {
    if (!setString_) return false;
    StatementUse use{setString_};
    BindText(setString_, 1, key);
    BindText(setString_, 2, value);
    if (!Step(setString_, "write", key)) {
        cache_.erase(std::string(key));
        return false;
    }
    cache_.insert_or_assign(std::string(key), Cached{true, false, 0, std::string(value), true});
    return true;
}

bool PrefStore::DeleteKey(std::string_view key) {
    if (!delete_) return false;
    StatementUse use{delete_};
    BindText(delete_, 1, key);
    const bool ok = Step(delete_, "delete", key);
    if (ok) {
        // Records the key as absent, which saves a query on the next read. Deleting a key that was
        // not there also ends up here, since the statement succeeds without touching a row.
        cache_.insert_or_assign(std::string(key), Cached{});
    } else {
        cache_.erase(std::string(key));
    }
    return ok;
}

// Empties prefs only; the generations stay. Clearing the cache first is right for either outcome,
// since after a failure the values are simply read again.
bool PrefStore::DeleteAll() {
    if (!deleteAll_) return false;
    StatementUse use{deleteAll_};
    cache_.clear();
    return Step(deleteAll_, "delete", "all keys");
}

}  // namespace engine
