/*
 * Turns JSON text into a JsonValue tree and reads typed values back out of it. Parse runs
 * nlohmann's event parser over the text; the builder answers each event by adding a node under the
 * innermost open container, and an event that returns false stops the run with the message held in
 * error_. Numbers keep the kind the parser reported, so the integer getters can check ranges
 * exactly and GetFloat can go back to the literal text.
 */
#include "engine/storage/JsonValue.h"

#include <charconv>
#include <cmath>
#include <new>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// Receives nlohmann's parse events and builds the tree. The library's own DOM is not used: it
// loses the literal text of floats and reports errors by exception.
class JsonTreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonTreeBuilder(JsonValue& root) : root_(root) {}

    // Add never returns null, so this always tells the parser to go on.
    bool null() override { return Add(JsonValue::Kind::Null) != nullptr; }
    bool boolean(bool val) override {
        JsonValue* v = Add(JsonValue::Kind::Bool);
        v->bool_ = val;
        return true;
    }
    bool number_integer(number_integer_t val) override {
        JsonValue* v = Add(JsonValue::Kind::Integer);
        v->int_ = val;
        return true;
    }
    // The parser reports a literal without a minus sign here and one with it as an integer: 5
    // becomes Unsigned, -5 Integer. A whole number too large for 64 bits arrives as a float
    // instead.
    bool number_unsigned(number_unsigned_t val) override {
        JsonValue* v = Add(JsonValue::Kind::Unsigned);
        v->uint_ = val;
        return true;
    }
    bool number_float(number_float_t val, const string_t& raw) override {
        JsonValue* v = Add(JsonValue::Kind::Float);
        v->double_ = val;
        // GetFloat parses this text again, so it must stay exactly as written in the document.
        v->text_ = raw;
        return true;
    }
    bool string(string_t& val) override {
        JsonValue* v = Add(JsonValue::Kind::String);
        v->text_ = std::move(val);
        return true;
    }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
    bool key(string_t& val) override {
        // The name waits here until its value arrives, when Add moves it into the parent's names_.
        pendingKey_ = std::move(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: ..."
        std::string_view what = ex.what();
        if (const size_t p = what.find("] "); p != std::string_view::npos && what.front() == '[')
            what.remove_prefix(p + 2);
        // The library quotes the offending token, which can be a whole long string.
        constexpr size_t kMaxMessage = 300;
        if (what.size() > kMaxMessage) {
            // Steps back over UTF-8 continuation bytes so the cut never splits a character. If a
            // three-byte character covers bytes 299 to 301, cut moves from 300 to 299 and the
            // whole character is dropped.
            size_t cut = kMaxMessage;
            while (cut > 0 && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) --cut;
            return Fail(std::string(what.substr(0, cut)) + "...");
        }
        return Fail(std::string(what));
    }

    const std::string& error() const { return error_; }

private:
    // Places a new node: the root when no container is open, otherwise the end of the innermost
    // container. For an object the pending name is pushed together with the item, which keeps
    // names_[i] and items_[i] paired. The returned pointer lasts only until the next append to the
    // same parent.
    JsonValue* Add(JsonValue::Kind kind) {
        JsonValue* v;
        if (stack_.empty()) {
            v = &root_;
        } else {
            JsonValue* parent = stack_.back();
            if (parent->kind_ == JsonValue::Kind::Object) parent->names_.push_back(std::move(pendingKey_));
            parent->items_.emplace_back();
            v = &parent->items_.back();
        }
        v->kind_ = kind;
        return v;
    }
    // The check comes before Add, so 256 containers may be open at once and the 257th is refused
    // without adding a node.
    bool Open(JsonValue::Kind kind) {
        if (static_cast<int>(stack_.size()) >= JsonValue::MaxDepth)
            return Fail(Str("nesting deeper than ", JsonValue::MaxDepth, " levels"));
        // Children are only appended to the innermost open container, so the pointers to the
        // outer ones stay valid.
        stack_.push_back(Add(kind));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    JsonValue& root_;
    // The open containers, outermost first. The pointers refer to nodes owned by the tree under
    // root_.
    std::vector<JsonValue*> stack_;
    std::string pendingKey_;
    std::string error_;
};

// Clears out before parsing, so text must not point into the old contents of out. Exceptions,
// running out of memory among them, end here and become an ordinary false with a message.
bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string* error) {
    out = JsonValue();
    std::string message;
    bool ok = false;
    try {
        JsonTreeBuilder builder(out);
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
        if (!ok) message = builder.error().empty() ? "invalid JSON" : builder.error();
    } catch (const std::bad_alloc&) {
        message = "out of memory while parsing JSON";
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (!ok) {
        // Drops whatever part of the tree was built before the failure.
        out = JsonValue();
        if (error) *error = std::move(message);
    }
    return ok;
}

const char* JsonValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Integer:
        case Kind::Unsigned:
        case Kind::Float: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    // Reached only by a value outside the enum.
    return "value";
}

// An Unsigned value passes up to 9223372036854775807; one more gives false. A float literal is
// refused even when it is whole, such as 1.0.
bool JsonValue::GetInt64(int64_t& out) const {
    if (kind_ == Kind::Integer) {
        out = int_;
        return true;
    }
    if (kind_ == Kind::Unsigned && uint_ <= static_cast<uint64_t>(INT64_MAX)) {
        out = static_cast<int64_t>(uint_);
        return true;
    }
    return false;
}

bool JsonValue::GetUInt64(uint64_t& out) const {
    if (kind_ == Kind::Unsigned) {
        out = uint_;
        return true;
    }
    // Non-negative literals normally arrive as Unsigned, but -0 carries a minus sign and arrives
    // as an Integer of value 0, which fits.
    if (kind_ == Kind::Integer && int_ >= 0) {
        out = static_cast<uint64_t>(int_);
        return true;
    }
    return false;
}

bool JsonValue::GetFloat(float& out) const {
    switch (kind_) {
        case Kind::Integer: out = static_cast<float>(int_); return true;
        case Kind::Unsigned: out = static_cast<float>(uint_); return true;
        case Kind::Float: {
            // Rounding the literal once, straight to float, avoids the rare double-rounding error
            // of going through double first.
            float f = 0;
            const auto r = std::from_chars(text_.data(), text_.data() + text_.size(), f);
            // The whole literal must be consumed and fit a float: 1e39 is a valid double but out
            // of range here, so it gives false and out stays as it was.
            if (r.ec != std::errc() || r.ptr != text_.data() + text_.size() || !std::isfinite(f)) return false;
            out = f;
            return true;
        }
        default: return false;
    }
}

bool JsonValue::GetDouble(double& out) const {
    switch (kind_) {
        case Kind::Integer: out = static_cast<double>(int_); return true;
        case Kind::Unsigned: out = static_cast<double>(uint_); return true;
        case Kind::Float:
            if (!std::isfinite(double_)) return false;
            out = double_;
            return true;
        default: return false;
    }
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    if (kind_ != Kind::Object) return nullptr;
    // Walks from the end so that the last of repeated names wins: {"a":1,"a":2} gives 2. Testing i
    // before decreasing it ends the loop cleanly for an empty object.
    for (size_t i = names_.size(); i-- > 0;) {
        if (names_[i] == name) return &items_[i];
    }
    return nullptr;
}

}  // namespace engine
