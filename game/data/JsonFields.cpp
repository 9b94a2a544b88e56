/*
 * Reads typed members out of one JSON object and collects problems instead of throwing. Each
 * getter goes through Member, which notes the name as asked for and finds the value; the getter
 * then checks the type and writes its result only on success. ReportUnknownFields compares the
 * object with the noted names, so it must run after all the getters. The JSON object and the
 * problem list are held by reference and must outlive the reader.
 */
#include "game/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

JsonFields::JsonFields(const nlohmann::json& object, std::string file, std::string where,
                       std::vector<ContentProblem>& problems)
    : object_(object), file_(std::move(file)), where_(std::move(where)), problems_(problems) {
    // A non-object is reported once, here; Member then returns nullptr without a report, even for
    // required fields.
    if (!object_.is_object()) Problem(std::string("expected an object, found ") + object_.type_name());
}

bool JsonFields::Has(std::string_view name) const {
    // This does not note the name, so a member only tested here still counts as unknown.
    return object_.is_object() && object_.contains(name);
}

void JsonFields::Problem(const std::string& message) {
    problems_.push_back({file_, where_.empty() ? message : where_ + ": " + message});
}

void JsonFields::WrongType(std::string_view name, const char* expected) {
    // Throws if the member is absent, so call this only after Member has found it.
    const nlohmann::json& v = object_.at(std::string(name));
    Problem(std::string(name) + " must be " + expected + ", found " + v.dump());
}

const nlohmann::json* JsonFields::Member(std::string_view name, bool required) {
    // Noted before any check, so a field of the wrong type is not reported a second time as
    // unknown.
    asked_.emplace_back(name);
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end()) {
        if (required) Problem("missing field " + std::string(name));
        return nullptr;
    }
    return &*it;
}

bool JsonFields::Int(std::string_view name, int32_t& out, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return false;
    // Tests how the number was written: 5 passes, but 5.0 is stored as floating point and is
    // refused.
    if (v->is_number_integer()) {
        int64_t raw = v->get<int64_t>();
        // Unsigned values above the 64-bit signed range would wrap: 18446744073709551615 reads as
        // -1 and would pass the range test below. Replacing any unsigned value over the 32-bit
        // maximum with the largest int64_t makes that test reject it.
        if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            raw = std::numeric_limits<int64_t>::max();
        if (raw < std::numeric_limits<int32_t>::min() || raw > std::numeric_limits<int32_t>::max()) {
            Problem(std::string(name) + " " + v->dump() + " does not fit a 32-bit integer");
            return false;
        }
        out = static_cast<int32_t>(raw);
        return true;
    }
    WrongType(name, "a whole number");
    return false;
}

bool JsonFields::Float(std::string_view name, float& out, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return false;
    if (!v->is_number()) {
        WrongType(name, "a number");
        return false;
    }
    double d = v->get<double>();
    // Checked as a double before narrowing: 1e39 is a finite double but exceeds the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Problem(std::string(name) + " " + v->dump() + " is out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::String(std::string_view name, std::string& out, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return false;
    if (!v->is_string()) {
        WrongType(name, "a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool JsonFields::Bool(std::string_view name, bool& out, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return false;
    if (!v->is_boolean()) {
        WrongType(name, "true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool JsonFields::Color(std::string_view name, engine::Color& out, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return false;
    engine::Color c;
    // The string test must come first, since get_ref throws on a value of another type.
    if (!v->is_string() || !ParseHexColor(v->get_ref<const std::string&>(), c)) {
        WrongType(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    out = c;
    return true;
}

bool JsonFields::Vector3(std::string_view name, engine::Vector3& out, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return false;
    // The short-circuit order matters: the element test runs only on an array of exactly three.
    if (!v->is_array() || v->size() != 3 ||
        !std::all_of(v->begin(), v->end(), [](const nlohmann::json& e) { return e.is_number(); })) {
        WrongType(name, "three numbers [x, y, z]");
        return false;
    }
    out = engine::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
    return true;
}

// The result points into the JSON document and lives only as long as it does. An empty list counts
// as present.
const nlohmann::json* JsonFields::Array(std::string_view name, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
        WrongType(name, "a list");
        return nullptr;
    }
    return v;
}

const nlohmann::json* JsonFields::Object(std::string_view name, bool required) {
    const nlohmann::json* v = Member(name, required);
    if (!v) return nullptr;
    if (!v->is_object()) {
        WrongType(name, "an object");
        return nullptr;
    }
    return v;
}

void JsonFields::ReportUnknownFields() {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        if (key == "comment") continue;
        if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) Problem("unknown field " + key);
    }
}

// Returns 0 to 15 for a digit of either case, and -1 for any other character.
static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view text, engine::Color& out) {
    // The length is tested first, so text[0] is never read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {0, 0, 0, 1};
    // Takes one pair of digits per round: three rounds for 7 characters, four for 9.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // Scales 0..255 to 0..1: "80" is 8 * 16 + 0 = 128, which gives about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace game
