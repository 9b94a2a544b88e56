/*
 * Keeps named shader values as a flat list of id and value pairs, where names become ids through
 * one process-wide intern table. Reads and writes by name first pass through PropertyToID, which
 * folds the aliases, so both spellings reach the same entry. The list holds at most one entry per
 * id because Set overwrites before it appends. The typed reads sit on top of Find.
 */
#include "engine/render/ShaderProperties.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

namespace {
// The intern table is a pure name cache (no game state), so it survives test resets on purpose:
// backends keep the ids they looked up.
struct Interner {
    // An id is the index of its name in names, so the two containers must grow together;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};
Interner& Table() {
    static Interner t;
    return t;
}
std::string_view Canonical(std::string_view name) {
    if (name == "_MainTex") return "_BaseColorMap";
    if (name == "_BaseColor") return "_Color";
    return name;
}
}  // namespace

int ShaderProperties::PropertyToID(std::string_view name) {
    name = Canonical(name);
    Interner& t = Table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // The next free index becomes the id: the first name interned gets 0, the second 1.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// Gives the canonical name, so the id of "_MainTex" yields "_BaseColorMap"; an id out of range
// yields an empty string. The reference points into a vector that can reallocate when a new name
// is interned, so copy it to keep it.
const std::string& ShaderProperties::IDToName(int id) {
    static const std::string kEmpty;
    Interner& t = Table();
    return (id >= 0 && id < static_cast<int>(t.names.size())) ? t.names[static_cast<size_t>(id)] : kEmpty;
}

// Adding a new id may reallocate entries_, which invalidates pointers taken earlier from Find or
// FindMutable.
void ShaderProperties::Set(int id, PropertyValue value) {
    if (PropertyValue* v = FindMutable(id)) {
        *v = std::move(value);
        return;
    }
    entries_.push_back({id, std::move(value)});
}

const PropertyValue* ShaderProperties::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e.value;
    return nullptr;
}

PropertyValue* ShaderProperties::FindMutable(int id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e.value;
    return nullptr;
}

bool ShaderProperties::Remove(std::string_view name) {
    const int id = PropertyToID(name);
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool ShaderProperties::TryGetFloat(std::string_view name, float& out) const {
    const PropertyValue* v = Find(name);
    if (!v) return false;
    if (auto* f = std::get_if<float>(v)) {
        out = *f;
        return true;
    }
    return false;
}

bool ShaderProperties::TryGetColor(std::string_view name, Color& out) const {
    const PropertyValue* v = Find(name);
    if (!v) return false;
    if (auto* c = std::get_if<Color>(v)) {
        out = *c;
        return true;
    }
    if (auto* q = std::get_if<Vector4>(v)) {
        out = Color(*q);
        return true;
    }
    return false;
}

bool ShaderProperties::TryGetVector(std::string_view name, Vector4& out) const {
    const PropertyValue* v = Find(name);
    if (!v) return false;
    if (auto* q = std::get_if<Vector4>(v)) {
        out = *q;
        return true;
    }
    if (auto* c = std::get_if<Color>(v)) {
        out = Vector4(*c);
        return true;
    }
    return false;
}

const TextureSlot* ShaderProperties::FindTexture(std::string_view name) const {
    const PropertyValue* v = Find(name);
    return v ? std::get_if<TextureSlot>(v) : nullptr;
}

}  // namespace engine
