#pragma once
// The persistent key-value store behind the player's preferences: one SQLite file,
// table prefs(key TEXT PRIMARY KEY, int_value INTEGER, string_value TEXT).
//
// Each key holds one value, an integer or a string; setting either kind replaces the other.
// Reading an integer from a string key (or the reverse) gives the caller's default.
// Every set is committed (WAL, synchronous=FULL) before it returns, so nothing needs flushing.
// Failures are logged and answered with defaults; nothing throws. Main thread only.
// Reads are served from a write-through cache: the game is the file's only writer, and some rules
// read a preference every simulated second of every creature.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    // Opens (or creates) the store file. A file that is not a database or is damaged is renamed to
    // "<file>.damaged-<unix time>" with an error line and a fresh store is created in its place.
    // If no file store can be had at all (e.g. an unwritable folder), the error is logged and an
    // in-memory store is returned so the game still runs. Never returns null.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
    // Open(dataDir / "prefs.sqlite"), creating dataDir if needed.
    static std::unique_ptr<PrefStore> OpenInDataDir(const std::filesystem::path& dataDir);
    // A store that lives as long as the object (tests, headless runs without a data dir).
    static std::unique_ptr<PrefStore> InMemory();
    // Opens an existing store file for reading only: nothing is created, moved or written, and
    // every set fails. Null (with `error`) when the file is missing, damaged or not a store.
    static std::unique_ptr<PrefStore> OpenReadOnly(const std::filesystem::path& file, std::string& error);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // Each returns true once the change is committed; false (with an error line) otherwise.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // ---- generations: earlier values of a key, kept in a table of their own in the same file ----
    struct Generation {
        int64_t id = 0;           // grows with every generation kept; never reused
        double savedAtUnix = 0;   // when it was kept (engine clock)
        std::string value;
    };
    // One key of the store with its value.
    struct Entry {
        std::string key;
        bool isInt = false;
        int64_t intValue = 0;
        std::string stringValue;
    };

    // Sets `key` to `value` and, in the same transaction, keeps `value` as the newest generation of
    // the key, dropping all but the newest `keep`. Either all of it is committed or none.
    bool SetStringKeepingGenerations(std::string_view key, std::string_view value, int keep);
    // The kept generations of `key`, newest first.
    std::vector<Generation> Generations(std::string_view key) const;
    // Makes generation `id` of `key` its value; the value it had is kept as the newest generation
    // first. False (nothing changed) when there is no such generation.
    bool RestoreGeneration(std::string_view key, int64_t id, int keep);
    // Every key with its value, in key order.
    std::vector<Entry> AllEntries() const;
    // Replaces every key by `entries` in one transaction; the value `keepKey` had is kept as its
    // newest generation first. Generations stay.
    bool ReplaceAll(const std::vector<Entry>& entries, std::string_view keepKey, int keep);

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    bool IsInMemory() const { return path_.empty(); }
    bool IsReadOnly() const { return readOnly_; }

private:
    PrefStore() = default;
    bool Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const;
    // Runs `body` between BEGIN IMMEDIATE and COMMIT; rolls back (and drops the cache) when it or
    // the commit fails.
    template <class F>
    bool InTransaction(std::string_view what, F&& body);
    bool Exec(const char* sql, std::string_view what) const;
    bool KeepGeneration(std::string_view key, std::string_view value, int keep);

    // What the file holds for a key, as last read or written.
    struct Cached {
        bool present = false;
        bool isInt = false;
        int64_t intValue = 0;
        std::string stringValue;
        bool hasString = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    const Cached& Lookup(std::string_view key) const;
    mutable std::unordered_map<std::string, Cached, KeyHash, std::equal_to<>> cache_;

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    bool readOnly_ = false;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setString_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    friend struct PrefStoreOpener;
};

}  // namespace engine
