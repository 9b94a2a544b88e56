/*
 * Sends static preference calls to one store shared by the whole process. The store is created in
 * memory on first use if none was set, and caching and writing are left to it.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {

// A function-local static is built on the first call, so it is ready even for static initializers
// in other files.
std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

// Tests start every case with an empty in-memory store.
const StaticReset resetStore([] { Current().reset(); });

}  // namespace

// The reference is good only until SetStore or a statics reset destroys the store.
PrefStore& PlayerPrefs::Store() {
    std::unique_ptr<PrefStore>& store = Current();
    if (!store) store = PrefStore::InMemory();
    return *store;
}

void PlayerPrefs::SetStore(std::unique_ptr<PrefStore> store) { Current() = std::move(store); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() {}

}  // namespace engine
