// aquarium-sim generations, restore, export and import: the kept generations of the save, and the
// whole progress as one file to move a game to another machine.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/SimCommands.h"
#include "app/sim/SimSession.h"
#include "app/sim/TankReport.h"
#include "engine/core/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/session/PrefKeys.h"
#include "game/persistence/SaveContentLimits.h"
#include "game/persistence/SaveDocumentReader.h"

namespace sim {

namespace {

// Written by export and compared for equality by import, so raising it makes import refuse the
// files exported before.
constexpr int ExportFormat = 1;

// The folder flags and exactly `wanted` plain arguments; false (with usage on stderr) otherwise.
bool TakeArgs(const char* command, const char* usage, std::span<const std::string> args, size_t wanted,
              std::string& content, std::string& dataDir, std::vector<std::string>& plain) {
    // A copy, because the folder flags are taken out of it first and the loop below must see just
    // what is left.
    std::vector<std::string> rest(args.begin(), args.end());
    if (!TakeContentDir(rest, content) || !TakeDataDir(rest, dataDir)) return false;
    for (const std::string& a : rest) {
        // An argument beyond the wanted number is refused as soon as it is met. With 0 wanted, as
        // for generations, the first plain argument already fails.
        if (a.rfind("--", 0) == 0 || plain.size() == wanted) {
            std::cerr << command << ": unexpected argument " << a << "\nusage: aquarium-sim " << usage << "\n";
            return false;
        }
        plain.push_back(a);
    }
    if (plain.size() != wanted) {
        std::cerr << command << ": missing argument\nusage: aquarium-sim " << usage << "\n";
        return false;
    }
    return true;
}

// The save document checked against the content: empty when it is a whole, usable save,
// otherwise the first reason it is not.
std::string Unusable(const std::string& document) {
    // The limits come from the shared game data, so a session must have been opened with the
    // content before this is called, as restore and import both do.
    const game::SaveContentLimits limits = game::SaveContentLimits::FromContent(game::GameData::Shared());
    const game::SaveDocumentReader::Result read = game::SaveDocumentReader::Read(document, &limits);
    // Being readable is not enough: a document that parsed but lost data on the way is refused
    // too.
    if (read.readable && !read.lostData) return {};
    return read.problems.empty() ? std::string("it is not a save document") : read.problems.front();
}

// The totals shown in one row of the generations list.
struct Counts {
    int tanks = 0;
    long long fish = 0;
};

// Reads without the content's limits, so the numbers describe the document itself, whether or not
// this content could use it.
Counts CountsOf(const std::string& document) {
    Counts c;
    const game::SaveDocumentReader::Result read = game::SaveDocumentReader::Read(document);
    c.tanks = static_cast<int>(read.document.aquariumsDatas.size());
    // Negative entries count as nothing: a list of 4, -1 and 6 adds up to 10.
    for (const game::AquariumData& tank : read.document.aquariumsDatas)
        for (int32_t n : tank.fishInAquariumList) c.fish += n > 0 ? n : 0;
    return c;
}

}  // namespace

// Lists the kept saves by reading each stored document again for its tank and fish totals. The
// store is opened read-only, so listing changes nothing.
int GenerationsCommand(std::span<const std::string> args) {
    std::string content, dataDir;
    std::vector<std::string> plain;
    if (!TakeArgs("generations", GenerationsUsage, args, 0, content, dataDir, plain)) return 2;
    SimSession session;
    std::string error;
    if (!session.Open(dataDir, content, error, SimSession::Access::ReadOnly)) {
        std::cerr << "generations: " << error << "\n";
        return 1;
    }
    const auto generations = engine::PlayerPrefs::Store().Generations(game::PrefKeys::DesignerSave);
    // Having no generations is a normal state, so this returns 0 and not an error.
    if (generations.empty()) {
        std::cout << "No generations kept yet in " << dataDir << " (every save keeps one).\n";
        return 0;
    }
    std::cout << "Generation  Saved                     Tanks  Fish\n";
    for (const engine::PrefStore::Generation& g : generations) {
        const Counts c = CountsOf(g.value);
        std::ostringstream line;
        line << g.id;
        std::string id = line.str();
        // Pads the number to the width of its heading; a number longer than 10 digits is kept
        // whole, as resize would otherwise cut it.
        id.resize(std::max<size_t>(id.size(), 10), ' ');
        // "2026-03-07 09:05:03" of the date text.
        std::string date = DateText(engine::DateTime::FromUnixSeconds(g.savedAtUnix)).substr(0, 19);
        // Position 10 is the separator right after "2026-03-07"; the size check keeps a shorter
        // text from being written past its end.
        if (date.size() > 10) date[10] = ' ';
        // Padded to a fixed width so that the tank counts line up from row to row.
        date.resize(24, ' ');
        std::cout << id << "  " << date << "  " << c.tanks << "      " << c.fish << "\n";
    }
    return 0;
}

// Makes a kept generation the current save. The number is looked up and its document checked
// against the content first, so a refusal on either ground leaves the current save as it was.
int RestoreCommand(std::span<const std::string> args) {
    std::string content, dataDir;
    std::vector<std::string> plain;
    if (!TakeArgs("restore", RestoreUsage, args, 1, content, dataDir, plain)) return 2;
    int64_t id = 0;
    const std::string& n = plain[0];
    // The whole argument must be a number: "12x" stops at the x and is refused, as is a value too
    // large for 64 bits.
    if (auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), id); ec != std::errc() || p != n.data() + n.size()) {
        std::cerr << "restore: '" << n << "' is not a generation number (aquarium-sim generations lists them)\n";
        return 2;
    }
    SimSession session;
    std::string error;
    if (!session.Open(dataDir, content, error, SimSession::Access::Write)) {
        std::cerr << "restore: " << error << "\n";
        return 1;
    }
    engine::PrefStore& store = engine::PlayerPrefs::Store();
    const std::string* chosen = nullptr;
    // This list must outlive chosen, which points at a text inside it.
    const auto generations = store.Generations(game::PrefKeys::DesignerSave);
    for (const engine::PrefStore::Generation& g : generations)
        if (g.id == id) chosen = &g.value;
    if (!chosen) {
        std::cerr << "restore: there is no generation " << id << " (aquarium-sim generations lists them)\n";
        return 1;
    }
    if (const std::string why = Unusable(*chosen); !why.empty()) {
        std::cerr << "restore: generation " << id << " cannot be used with this content: " << why << "\n";
        return 1;
    }
    // The store gets the number of generations to keep along with the id, the same limit that
    // import passes.
    if (!store.RestoreGeneration(game::PrefKeys::DesignerSave, id, game::DesignerSaveManager::GenerationsKept)) {
        std::cerr << "restore: the store could not be written\n";
        return 1;
    }
    std::cout << "Generation " << id << " is the current save; the save it replaced is kept as a generation.\n";
    return 0;
}

// Writes every stored preference, not just the save, into one JSON file that import can read back.
// The store is opened read-only.
int ExportCommand(std::span<const std::string> args) {
    std::string content, dataDir;
    std::vector<std::string> plain;
    if (!TakeArgs("export", ExportUsage, args, 1, content, dataDir, plain)) return 2;
    SimSession session;
    std::string error;
    if (!session.Open(dataDir, content, error, SimSession::Access::ReadOnly)) {
        std::cerr << "export: " << error << "\n";
        return 1;
    }
    nlohmann::json prefs = nlohmann::json::array();
    for (const engine::PrefStore::Entry& e : engine::PlayerPrefs::Store().AllEntries()) {
        nlohmann::json entry = {{"key", e.key}};
        // Each entry carries its value under exactly one of the two names, which is how import
        // learns the type and what it insists on.
        if (e.isInt) entry["int"] = e.intValue;
        else entry["string"] = e.stringValue;
        prefs.push_back(std::move(entry));
    }
    const nlohmann::json file = {{"aquariumProgress", ExportFormat},
                                 {"exportedAt", DateText(engine::Clock::UtcNow())},
                                 {"prefs", std::move(prefs)}};
    // Written beside the target and renamed over it, so a cut-off write never leaves half a file.
    const std::filesystem::path target = plain[0];
    // The full target name with a suffix, so "a.json" is written as "a.json.partial" in the same
    // folder. A rename within one folder does not have to copy data between file systems.
    const std::filesystem::path partial = target.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << file.dump(1) << "\n";
        // Closed before the test, because closing writes out what is still buffered; a full disk
        // may show up only then.
        out.close();
        if (!out) {
            std::cerr << "export: cannot write " << partial.string() << "\n";
            return 1;
        }
    }
    std::error_code ec;
    // With an error code passed in, a failed rename is reported below and does not throw. The
    // partial file is left in place in that case.
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        std::cerr << "export: cannot write " << target.string() << ": " << ec.message() << "\n";
        return 1;
    }
    std::cout << "Exported the whole progress to " << target.string() << ".\n";
    return 0;
}

// Replaces the whole progress with that of an exported file. The checks come in two stages: the
// file's form is checked without touching the store, then the session is opened and the save
// inside is checked against the content. The entries reach the store in a single call at the end,
// so any refusal before it leaves the old progress in place.
int ImportCommand(std::span<const std::string> args) {
    std::string content, dataDir;
    std::vector<std::string> plain;
    if (!TakeArgs("import", ImportUsage, args, 1, content, dataDir, plain)) return 2;
    std::ifstream in(plain[0], std::ios::binary);
    if (!in) {
        std::cerr << "import: cannot read " << plain[0] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // Everything is checked before anything is replaced.
    const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
    // Prints the reason and gives the exit code, so each check can refuse and return in one
    // statement.
    auto refuse = [&](const std::string& why) {
        std::cerr << "import: " << plain[0] << " is not a usable progress file (" << why << "); nothing was changed\n";
        return 1;
    };
    // The parser was told not to throw, so broken text comes back as a discarded value that must
    // be caught before it is used.
    if (file.is_discarded()) return refuse("not valid JSON");
    // The order matters: contains guards the lookup, because reading a missing key from a const
    // JSON object is undefined behaviour.
    if (!file.is_object() || !file.contains("aquariumProgress") || file["aquariumProgress"] != ExportFormat)
        return refuse("not a progress file of this game");
    if (!file.contains("prefs") || !file["prefs"].is_array()) return refuse("it holds no list of preferences");
    std::vector<engine::PrefStore::Entry> entries;
    std::vector<std::string> seen;
    for (const nlohmann::json& e : file["prefs"]) {
        if (!e.is_object() || !e.contains("key") || !e["key"].is_string())
            return refuse("an entry without a key");
        engine::PrefStore::Entry entry;
        entry.key = e["key"].get<std::string>();
        const bool hasInt = e.contains("int"), hasString = e.contains("string");
        // Equal flags mean that both values are there or neither is, and both cases leave the type
        // open.
        if (hasInt == hasString) return refuse("entry \"" + entry.key + "\" needs exactly one of int and string");
        if (hasInt) {
            if (!e["int"].is_number_integer()) return refuse("entry \"" + entry.key + "\" has an int that is not whole");
            // Read as 64 bits before the range check, so 2147483648 is refused and not wrapped to
            // a negative number.
            const int64_t v = e["int"].get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return refuse("entry \"" + entry.key + "\" is beyond 32 bits");
            entry.isInt = true;
            entry.intValue = v;
        } else {
            if (!e["string"].is_string()) return refuse("entry \"" + entry.key + "\" has a string that is not text");
            entry.stringValue = e["string"].get<std::string>();
        }
        // A repeated key would make the result depend on which of the two values is stored last.
        if (std::find(seen.begin(), seen.end(), entry.key) != seen.end())
            return refuse("entry \"" + entry.key + "\" is there twice");
        seen.push_back(entry.key);
        entries.push_back(std::move(entry));
    }

    SimSession session;
    std::string error;
    // Opened after the file's form has passed, but before the save is checked, since that check
    // needs the loaded content.
    if (!session.Open(dataDir, content, error, SimSession::Access::Write)) {
        std::cerr << "import: " << error << "\n";
        return 1;
    }
    // Looks for the save among the entries; the other preferences pass with the checks on their
    // form alone. A file without a save entry goes through this loop unrefused.
    for (const engine::PrefStore::Entry& e : entries) {
        if (e.key != game::PrefKeys::DesignerSave) continue;
        // The save is a document stored as text, so a number under its key cannot be one.
        if (e.isInt) return refuse("its save is not a text");
        if (const std::string why = Unusable(e.stringValue); !why.empty()) return refuse("its save is damaged: " + why);
    }
    // The key named here is the one whose old value is kept as a generation, so an import can be
    // undone for the save with restore. The other preferences have no such copy.
    if (!engine::PlayerPrefs::Store().ReplaceAll(entries, game::PrefKeys::DesignerSave,
                                                 game::DesignerSaveManager::GenerationsKept)) {
        std::cerr << "import: the store could not be written; nothing was changed\n";
        return 1;
    }
    std::cout << "Imported " << entries.size() << " preferences from " << plain[0]
              << "; the save it replaced is kept as a generation.\n";
    return 0;
}

}  // namespace sim
