#pragma once
// A parsed JSON document: a small read-only tree the record reader walks. Parsing never throws:
// bad text gives false and a message that says where and why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    // Deeper nesting than this is refused: no save comes near it, and it keeps a hostile file from
    // exhausting the stack of whoever walks the tree.
    static constexpr int MaxDepth = 256;

    // Parses the whole of `text` (one value, white space around it allowed). On failure `out` is
    // left null and `error` (if given) says what went wrong.
    static bool Parse(std::string_view text, JsonValue& out, std::string* error = nullptr);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    static const char* KindName(Kind kind);

    bool AsBool() const { return bool_; }
    const std::string& AsString() const { return text_; }

    // Numbers, each false when the value is not a number or does not fit (the output is untouched).
    // Integers accept only integer literals; floats accept any number and round the literal text
    // directly to float, so a shortest float text reads back bit for bit.
    bool GetInt64(int64_t& out) const;
    bool GetUInt64(uint64_t& out) const;
    bool GetFloat(float& out) const;
    bool GetDouble(double& out) const;

    // Arrays.
    const std::vector<JsonValue>& Elements() const { return items_; }
    // Objects: member i is named Names()[i] and valued Elements()[i], in document order.
    const std::vector<std::string>& Names() const { return names_; }
    // The member with that name (the last one if the name repeats), or nullptr.
    const JsonValue* Find(std::string_view name) const;
    size_t Size() const { return items_.size(); }

private:
    friend class JsonTreeBuilder;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double double_ = 0;
    std::string text_;  // a string's value, or a float literal as written
    std::vector<JsonValue> items_;
    std::vector<std::string> names_;
};

}  // namespace engine
