#pragma once
// Compact JSON text, written straight into one string: no spaces, keys in the order they are
// written, floats in their shortest exact form. Used by the record serializer (Json.h) and by any
// code that builds a JSON string by hand and must match the saved form byte for byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The shortest text that reads back to the same float (std::to_chars), with ".0" added to whole
// values written without exponent: 1 -> "1.0", 150 -> "150.0", 0.1 -> "0.1", 1e-7 -> "1e-07",
// FLT_MAX -> "3.4028235e+38", -0 -> "-0.0".
// JSON has no NaN or infinity, so those are written as numbers that still parse, with a warning:
// NaN -> "0.0", +Inf -> "3.4028235e+38" (the largest float), -Inf -> "-3.4028235e+38".
std::string FormatFloat(float value);
// The same rules for a double (NaN -> "0.0", +-Inf -> +-1.7976931348623157e+308).
std::string FormatDouble(double value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);

// Appends `text` as a JSON string literal with its quotes: '"', '\\' and control characters are
// escaped (\b \f \n \r \t, others \u00XX), UTF-8 is kept as it is. Bytes that are not valid UTF-8
// become U+FFFD, because a reader rejects them and the whole document would be lost.
void AppendJsonString(std::string& out, std::string_view text);

// Writes one JSON value. Contract: inside an object every value is preceded by Key(); containers
// are closed in the order they were opened. Commas are placed by the writer.
class JsonWriter {
public:
    JsonWriter() { out_.reserve(256); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void Null();

    const std::string& Text() const { return out_; }
    std::string TakeText() { return std::move(out_); }
    void Clear();

private:
    void BeforeValue();

    std::string out_;
    std::vector<bool> hasElements_;  // one per open container
    bool afterKey_ = false;
};

}  // namespace engine
