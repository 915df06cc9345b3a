#pragma once
// JSON text read into records by member name, and records written back as JSON text.
//
// A record names the members that JSON reads and writes, once, after its definition:
//   struct Reply { std::int64_t currentFileTime = 0; std::vector<Item> items; };
//   JSON_FIELDS(Reply, currentFileTime, items)
// (or JSON_FIELDS_FRIEND(Reply, ...) inside the class, for members that are not public).
//
// Reading: a member absent from the text, or null, keeps the value the record already has (a fresh
// record's default); members the record does not name are ignored. A member whose JSON type does not fit
// (text for a number, a fraction or an out-of-range value for an integer, a number that would round to
// infinity for a float, anything but true/false for a bool) fails the whole read, as does malformed
// text; the record is then left as it was. Nothing throws.
// Members may be bool, integers, floating-point numbers, enumerations (as their number), std::string,
// other records, std::vector of any of these and std::map from text to any of these.
//
// Writing: members in the order named, floats in their shortest exact form, text as UTF-8 (ill-formed
// bytes as U+FFFD), a NaN or infinity as null.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#define ENGINE_JSON_FIELD(member) visit(#member, record.member);

#define JSON_FIELDS(Type, ...)                                                                   \
    template <class JsonVisitor>                                                                 \
    inline void JsonVisitFields(Type& record, JsonVisitor&& visit) {                             \
        NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD, __VA_ARGS__)                                      \
    }                                                                                            \
    template <class JsonVisitor>                                                                 \
    inline void JsonVisitFields(const Type& record, JsonVisitor&& visit) {                       \
        NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD, __VA_ARGS__)                                      \
    }

#define JSON_FIELDS_FRIEND(Type, ...)                                                            \
    template <class JsonVisitor>                                                                 \
    friend void JsonVisitFields(Type& record, JsonVisitor&& visit) {                             \
        NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD, __VA_ARGS__)                                      \
    }                                                                                            \
    template <class JsonVisitor>                                                                 \
    friend void JsonVisitFields(const Type& record, JsonVisitor&& visit) {                       \
        NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD, __VA_ARGS__)                                      \
    }

namespace engine {

namespace json_record {

using Json = nlohmann::ordered_json;

struct AnyMember {
    template <class M>
    void operator()(const char*, M&) const {}
};

template <class T>
concept Record = requires(T& record) { JsonVisitFields(record, AnyMember{}); };

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class E, class C, class A>
struct IsTextMap<std::map<std::string, E, C, A>> : std::true_type {};

inline const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "text";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "null";
    }
}

inline std::string Mismatch(const char* wanted, const Json& j) {
    return std::string("expected ") + wanted + ", found " + KindOf(j);
}

inline bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// Puts the place of a failure (".name" or "[3]") in front of what failed inside it; false.
inline bool Within(const std::string& place, std::string& error) {
    const bool nested = !error.empty() && (error[0] == '.' || error[0] == '[');
    error = place + (nested ? "" : ": ") + error;
    return false;
}

template <class I>
bool ReadInteger(const Json& j, I& out, std::string& error) {
    using Limits = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(Limits::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= 0 ? static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max())
                   : (Limits::is_signed && v >= static_cast<std::int64_t>(Limits::min()))) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        // A whole number written with a fraction part ("5.0") is still that number.
        const double v = j.get<double>();
        if (std::isfinite(v) && v != std::trunc(v)) return Fail(error, "expected an integer, found " + j.dump());
        if (std::isfinite(v) && v >= static_cast<double>(Limits::min()) &&
            v < 2.0 * (static_cast<double>(Limits::max() / 2 + 1))) {
            out = static_cast<I>(v);
            return true;
        }
    } else {
        return Fail(error, Mismatch("an integer", j));
    }
    return Fail(error, "the number " + j.dump() + " is out of range");
}

template <class T>
bool Read(const Json& j, T& out, std::string& error);

struct ReadMembers {
    const Json& object;
    std::string& error;
    bool ok = true;

    template <class M>
    void operator()(const char* name, M& member) {
        if (!ok) return;
        auto it = object.find(name);
        if (it == object.end()) return;
        if (!Read(*it, member, error)) {
            ok = false;
            Within(std::string(".") + name, error);
        }
    }
};

template <class T>
bool Read(const Json& j, T& out, std::string& error) {
    if (j.is_null()) return true;  // null stands for "no value": the target keeps what it has
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail(error, Mismatch("true/false", j));
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        if (!ReadInteger(j, value, error)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Fail(error, Mismatch("a number", j));
        const double v = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // A float's shortest text may lie a little past the largest float ("3.4028235e+38"), yet it
            // rounds to it; only what would round to infinity is out of range.
            constexpr double largest = std::numeric_limits<float>::max();
            constexpr double roundsToInfinity = largest + 0x1p103;  // half a unit in the largest's last place
            if (!(std::fabs(v) < roundsToInfinity))
                return Fail(error, "the number " + j.dump() + " is out of range");
            out = static_cast<float>(std::clamp(v, -largest, largest));
            return true;
        } else {
            if (!(std::fabs(v) <= std::numeric_limits<T>::max()))
                return Fail(error, "the number " + j.dump() + " is out of range");
            out = static_cast<T>(v);
            return true;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Fail(error, Mismatch("text", j));
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Fail(error, Mismatch("a list", j));
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!Read(j[i], item, error)) return Within("[" + std::to_string(i) + "]", error);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsTextMap<T>::value) {
        if (!j.is_object()) return Fail(error, Mismatch("an object", j));
        T entries;
        for (auto& [key, value] : j.items()) {
            typename T::mapped_type entry{};
            if (!Read(value, entry, error)) return Within("." + key, error);
            entries[key] = std::move(entry);
        }
        out = std::move(entries);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return Fail(error, Mismatch("an object", j));
        ReadMembers members{j, error};
        JsonVisitFields(out, members);
        return members.ok;
    } else {
        static_assert(Record<T>, "this type cannot be read from JSON: name its members with JSON_FIELDS");
        return false;
    }
}

template <class T>
Json Write(const T& value);

struct WriteMembers {
    Json& object;

    template <class M>
    void operator()(const char* name, const M& member) {
        object[name] = Write(member);
    }
};

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) return Json();
        // The double nearest to the float's shortest decimal form, so 0.1f is written as 0.1.
        char buffer[32];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        double shortest = value;
        std::from_chars(buffer, written.ptr, shortest);
        return Json(shortest);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) ? Json(static_cast<double>(value)) : Json();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& item : value) list.push_back(Write(static_cast<const typename T::value_type&>(item)));
        return list;
    } else if constexpr (IsTextMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, entry] : value) object[key] = Write(entry);
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        WriteMembers members{object};
        JsonVisitFields(value, members);
        return object;
    } else {
        static_assert(Record<T>, "this type cannot be written as JSON: name its members with JSON_FIELDS");
        return Json();
    }
}

}  // namespace json_record

class JsonRecord {
public:
    // Reads `text` into `record` (members the text does not give keep their values). On failure the
    // record is unchanged, and `error`, when given, says what failed and where ("items[2].name: ...").
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        std::string why;
        try {
            const auto j = json_record::Json::parse(text.begin(), text.end());
            T copy = record;
            if (json_record::Read(j, copy, why)) {
                record = std::move(copy);
                return true;
            }
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!why.empty() && why[0] == '.') why.erase(0, 1);
        if (error) *error = why.empty() ? "the text cannot be read" : why;
        return false;
    }

    // A fresh record read from `text`; none on failure.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        T record{};
        if (!FromJsonOverwrite(text, record, error)) return std::nullopt;
        return record;
    }

    // The record as JSON text, indented by four spaces when `prettyPrint`.
    template <class T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        try {
            return json_record::Write(record).dump(prettyPrint ? 4 : -1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace);
        } catch (const std::exception&) {
            return std::string();  // only when memory runs out
        }
    }
};

}  // namespace engine
