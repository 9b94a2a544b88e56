#pragma once
// The engine's record serializer. A record lists its fields once, in a Visit member:
//
//   struct Foo {
//       int a = 0;
//       float b = 1;
//       std::vector<Vector3> c;
//       template <class V> void Visit(V& v) { v("a", a); v("b", b); v("c", c); }
//   };
//
// ToJson writes one compact object per record, keys exactly the names given, in Visit order.
// FromJson fills a record from text: a missing key keeps the field's current (default) value,
// unknown keys are ignored, and a value of the wrong type (or a number the field cannot hold)
// keeps the field as it was. Inside a list, such an element becomes a default-constructed one, so
// index-aligned lists stay aligned. Malformed text gives false and a message; nothing throws.
// Integer fields take only integer literals within their range (2.0, 1e3 or 2147483648 for an int
// keep the default); float fields take any number their type can hold; bools take only true/false.
// A key given twice counts with its last value.
//
// Field types: bool; integers (int, int64_t, ...; enums as their integer value); float, double
// (shortest exact text, see FormatFloat); std::string; Vector2 {"x","y"}; Vector3 {"x","y","z"};
// Quaternion {"x","y","z","w"}; Color {"r","g","b","a"}; nested records; std::vector of any of these.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

namespace json_detail {

struct ProbeVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, ProbeVisitor& v) { t.Visit(v); };

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
void Write(JsonWriter& w, const T& value);
template <class T>
bool Read(const JsonValue& j, T& out);

struct FieldWriter {
    JsonWriter& w;
    template <class F>
    void operator()(std::string_view name, const F& field) {
        w.Key(name);
        Write(w, field);
    }
};

struct FieldReader {
    const JsonValue& object;
    template <class F>
    void operator()(std::string_view name, F& field) {
        if (const JsonValue* v = object.Find(name)) Read(*v, field);
    }
};

// {"x":..,"y":..} and the like: a small object of float members in the given order.
inline void WriteFloatMembers(JsonWriter& w, std::initializer_list<std::pair<const char*, float>> members) {
    w.BeginObject();
    for (const auto& [key, value] : members) {
        w.Key(key);
        w.Float(value);
    }
    w.EndObject();
}

inline void ReadMember(const JsonValue& j, std::string_view name, float& out) {
    if (const JsonValue* v = j.Find(name)) v->GetFloat(out);
}

template <class T>
void Write(JsonWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
        w.UInt(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.Int(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        WriteFloatMembers(w, {{"x", value.x}, {"y", value.y}});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        WriteFloatMembers(w, {{"x", value.x}, {"y", value.y}, {"z", value.z}});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        WriteFloatMembers(w, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
    } else if constexpr (std::is_same_v<T, Color>) {
        WriteFloatMembers(w, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        for (const auto& e : value) Write(w, static_cast<const typename T::value_type&>(e));
        w.EndArray();
    } else if constexpr (Record<T>) {
        w.BeginObject();
        FieldWriter fields{w};
        // Visit is declared non-const so one member serves reading and writing; the writer only
        // reads the fields it is handed.
        const_cast<T&>(value).Visit(fields);
        w.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "type not supported by the JSON serializer");
    }
}

template <class T>
bool Read(const JsonValue& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.IsBool()) return false;
        out = j.AsBool();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Read(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        uint64_t v = 0;
        if (!j.GetUInt64(v) || !std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = 0;
        if (!j.GetInt64(v) || !std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return j.GetFloat(out);
    } else if constexpr (std::is_same_v<T, double>) {
        return j.GetDouble(out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.IsString()) return false;
        out = j.AsString();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!j.IsObject()) return false;
        ReadMember(j, "x", out.x);
        ReadMember(j, "y", out.y);
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!j.IsObject()) return false;
        ReadMember(j, "x", out.x);
        ReadMember(j, "y", out.y);
        ReadMember(j, "z", out.z);
        return true;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (!j.IsObject()) return false;
        ReadMember(j, "x", out.x);
        ReadMember(j, "y", out.y);
        ReadMember(j, "z", out.z);
        ReadMember(j, "w", out.w);
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!j.IsObject()) return false;
        ReadMember(j, "r", out.r);
        ReadMember(j, "g", out.g);
        ReadMember(j, "b", out.b);
        ReadMember(j, "a", out.a);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.IsArray()) return false;
        T list;
        list.reserve(j.Size());
        for (const JsonValue& e : j.Elements()) {
            typename T::value_type item{};
            Read(e, item);
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.IsObject()) return false;
        FieldReader fields{j};
        out.Visit(fields);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "type not supported by the JSON serializer");
    }
}

bool ReportFromJsonFailure(std::string* error, std::string message);

}  // namespace json_detail

// Compact JSON of a record (or of any supported value).
template <class T>
std::string ToJson(const T& value) {
    JsonWriter w;
    json_detail::Write(w, value);
    return w.TakeText();
}

// Fills `out` from `text`. False (with `error` set) when the text is not JSON or its top value is
// not of the record's kind (an object for a record, an array for a list); `out` may then hold
// nothing new but is never left half-destroyed.
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
    JsonValue root;
    std::string message;
    if (!JsonValue::Parse(text, root, &message)) return json_detail::ReportFromJsonFailure(error, std::move(message));
    try {
        if (!json_detail::Read(root, out))
            return json_detail::ReportFromJsonFailure(
                error, std::string("unexpected JSON ") + JsonValue::KindName(root.kind()) + " at the top level");
    } catch (const std::exception& e) {
        return json_detail::ReportFromJsonFailure(error, e.what());
    }
    return true;
}

}  // namespace engine
