#pragma once
// Typed reading of one JSON object of a content file. Every wrong type, missing required field
// or unknown field becomes a ContentProblem naming the file and the object; the out value then
// keeps its default. Used only by the content loader.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/data/ContentProblem.h"

namespace game {

class JsonFields {
public:
    // `where` names the object inside the file ("items[3] (heater)").
    JsonFields(const nlohmann::json& object, std::string file, std::string where, std::vector<ContentProblem>& problems);

    bool IsObject() const { return object_.is_object(); }
    bool Has(std::string_view name) const;

    bool Int(std::string_view name, int32_t& out, bool required = false);
    bool Float(std::string_view name, float& out, bool required = false);
    bool String(std::string_view name, std::string& out, bool required = false);
    bool Bool(std::string_view name, bool& out, bool required = false);
    // "#RRGGBB" or "#RRGGBBAA".
    bool Color(std::string_view name, engine::Color& out, bool required = false);
    // [x, y, z]
    bool Vector3(std::string_view name, engine::Vector3& out, bool required = false);
    // The member if it is an array (or object); nullptr when absent (reported if required) or of
    // another type (reported).
    const nlohmann::json* Array(std::string_view name, bool required = false);
    const nlohmann::json* Object(std::string_view name, bool required = false);

    // Reports a problem about this object.
    void Problem(const std::string& message);
    // Reports every member that no getter asked for (a misspelt field would otherwise be
    // silently ignored). Members named "comment" are notes for authors and always allowed.
    void ReportUnknownFields();

    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

private:
    const nlohmann::json* Member(std::string_view name, bool required);
    void WrongType(std::string_view name, const char* expected);

    const nlohmann::json& object_;
    std::string file_;
    std::string where_;
    std::vector<ContentProblem>& problems_;
    std::vector<std::string> asked_;
};

// Parses "#RRGGBB" / "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view text, engine::Color& out);

}  // namespace game
