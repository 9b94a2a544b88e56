/*
 * Builds compact JSON text by appending to a string. The free functions turn floating-point
 * numbers and strings into JSON literals, and the writer puts structure around them. The value and
 * Begin methods call BeforeValue first, which places a comma according to the flag of the
 * innermost open container. Key places its own comma and sets afterKey_, so the value that follows
 * the colon gets none.
 */
#include "engine/storage/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// to_chars gives "150" for a whole value; the saved form wants "150.0". Exponent forms ("1e+20")
// are already unambiguous numbers and get nothing added.
void AppendWithDecimalPoint(std::string& out, const char* begin, const char* end) {
    // AppendFloating has already replaced NaN and infinity, so the text holds only digits, a sign,
    // a point or an exponent.
    bool plain = true;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.' || *p == 'e') {
            plain = false;
            break;
        }
    }
    out.append(begin, end);
    if (plain) out.append(".0");
}

template <typename F>
void AppendFloating(std::string& out, F value, const char* typeName) {
    if (!std::isfinite(value)) {
        const bool nan = std::isnan(value);
        // The limits are those of F itself, so the substitute for a float still fits a float when
        // it is read back.
        const F safe = nan ? F(0) : (value > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest());
        Log::Warning(Str("JSON: ", typeName, " ", nan ? "NaN" : (value > 0 ? "+Infinity" : "-Infinity"),
                         " has no JSON form; written as ", nan ? "0" : (value > 0 ? "the largest" : "the lowest"),
                         " value"));
        value = safe;
    }
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so to_chars cannot run out of room. It writes no terminator; r.ptr marks the end.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    AppendWithDecimalPoint(out, buf, r.ptr);
}

// Length of a valid UTF-8 sequence starting at s[i] (RFC 3629: no overlongs, no surrogates,
// nothing above U+10FFFF), or 0 if it is not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative
    // numbers.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const size_t left = s.size() - i;
    const auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
    // C0 and C1 could only start overlong forms and 80 to BF are continuation bytes, so none of
    // them is accepted as a first byte. The length is tested before cont, which keeps the reads
    // inside the text.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(i + 1) > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(i + 1) > 0x8F) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

void AppendFloat(std::string& out, float value) { AppendFloating(out, value, "float"); }
void AppendDouble(std::string& out, double value) { AppendFloating(out, value, "double"); }

std::string FormatFloat(float value) {
    std::string s;
    AppendFloat(s, value);
    return s;
}

std::string FormatDouble(double value) {
    std::string s;
    AppendDouble(s, value);
    return s;
}

// Bytes that need no change are only counted, then copied in one append when an escape or the end
// comes. For a, newline, b: at i = 1 the "a" is flushed and \n written, run becomes 2, and the
// last append adds "b".
void AppendJsonString(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    size_t run = 0;  // start of the pending stretch of bytes copied unchanged
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const size_t n = Utf8SequenceLength(text, i);
            if (n != 0) {
                i += n;
                continue;
            }
        }
        out.append(text.data() + run, i - run);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                if (c < 0x20) {
                    const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    out.append(esc, 6);
                } else {
                    // Only this one byte is replaced and decoding resumes at the next. A cut-off
                    // sequence E2 82 followed by "A" therefore gives two U+FFFD and then "A".
                    out.append("\xEF\xBF\xBD");  // invalid UTF-8 byte -> U+FFFD
                }
        }
        ++i;
        run = i;
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

// For [1,2] the flag is false at 1, so no comma is written and it turns true; at 2 it is true and
// the comma goes in. At the top level there is no flag and nothing is added.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElements_.empty()) {
        if (hasElements_.back()) out_.push_back(',');
        hasElements_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    // Must run before the push: the comma belongs to the parent's level, not to the new object.
    BeforeValue();
    out_.push_back('{');
    hasElements_.push_back(false);
}

void JsonWriter::EndObject() {
    out_.push_back('}');
    // The parent's flag was set when this object began, so its next element gets a comma. The
    // check is needed because pop_back on an empty vector is undefined.
    if (!hasElements_.empty()) hasElements_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_.push_back('[');
    hasElements_.push_back(false);
}

void JsonWriter::EndArray() {
    out_.push_back(']');
    if (!hasElements_.empty()) hasElements_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    if (!hasElements_.empty()) {
        if (hasElements_.back()) out_.push_back(',');
        hasElements_.back() = true;
    }
    AppendJsonString(out_, name);
    out_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::UInt(uint64_t value) {
    BeforeValue();
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, r.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendFloat(out_, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendDouble(out_, value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_.append(value ? "true" : "false");
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendJsonString(out_, value);
}

void JsonWriter::Null() {
    BeforeValue();
    out_.append("null");
}

// All three parts must go together: a flag left in hasElements_ would put a comma in front of the
// next text, and a set afterKey_ would swallow one. Clearing also gives the string a known state
// after TakeText has moved it out.
void JsonWriter::Clear() {
    out_.clear();
    hasElements_.clear();
    afterKey_ = false;
}

}  // namespace engine
