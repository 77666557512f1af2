/*
 * Converts JSON values to C++ types and reports whatever does not fit. The Read functions check
 * kind and range before they write their output. Fields wraps one object: its typed getters all go
 * through Get, which notes each name asked for, and RejectUnknown later compares the object's keys
 * with those notes. It must therefore run after the last field has been asked for, as WithObject
 * does. Faults reach the report through FileReader, which also keeps their pointers.
 */
#include "data/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

void FileReader::Error(const std::string& pointer, std::string message) {
    report_.Error(info_.file, pointer, std::move(message));
    // Only errors are remembered by pointer; a warning does not mark its value as unreliable.
    info_.errorPointers.push_back(pointer);
}

void FileReader::Warning(const std::string& pointer, std::string message) {
    report_.Warning(info_.file, pointer, std::move(message));
}

std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return v.dump();
        case json::value_t::string:
            return QuoteText(v.get_ref<const std::string&>());
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

bool ReadInt(FileReader& f, const json& v, const std::string& ptr, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned has to be tested first, because the library counts unsigned numbers as integers
    // too. Read as int64, 18446744073709551615 would turn into -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<std::int32_t>(u);
            return true;
        }
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= kMin && i <= kMax) {
            out = static_cast<std::int32_t>(i);
            return true;
        }
    } else {
        // A number written as 2.0 also ends here: the parser stores it as floating point, whole or
        // not.
        f.Error(ptr, "expected a whole number, found " + Describe(v));
        return false;
    }
    // Reached only by whole numbers out of range, such as 3000000000.
    f.Error(ptr, "expected a whole number from -2147483648 to 2147483647, found " + Describe(v));
    return false;
}

bool ReadFloat(FileReader& f, const json& v, const std::string& ptr, float& out) {
    if (!v.is_number()) {
        f.Error(ptr, "expected a number, found " + Describe(v));
        return false;
    }
    const double d = v.get<double>();
    // Tested before the cast, since converting a double beyond float's range is undefined. 1e39 is
    // refused, while a tiny 1e-50 passes and becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        f.Error(ptr, "expected a number a 32-bit float can hold, found " + Describe(v));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadBool(FileReader& f, const json& v, const std::string& ptr, bool& out) {
    if (!v.is_boolean()) {
        f.Error(ptr, "expected true or false, found " + Describe(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

namespace {

// A text or null; false (reported) for anything else.
bool IsTextOrNull(FileReader& f, const json& v, const std::string& ptr) {
    if (v.is_null() || v.is_string()) return true;
    f.Error(ptr, "expected a text or null, found " + Describe(v));
    return false;
}

}  // namespace

bool ReadText(FileReader& f, const json& v, const std::string& ptr, std::string& out) {
    if (!IsTextOrNull(f, v, ptr)) return false;
    // Null and "" give the same result here; ReadOptionalText is the one that keeps them apart.
    out = v.is_null() ? std::string() : v.get<std::string>();
    return true;
}

bool ReadOptionalText(FileReader& f, const json& v, const std::string& ptr,
                      std::optional<std::string>& out) {
    if (!IsTextOrNull(f, v, ptr)) return false;
    out = v.is_null() ? std::nullopt : std::optional<std::string>(v.get<std::string>());
    return true;
}

const json* Fields::Get(std::string_view key, Need need) {
    // Noted even when the field is absent, so that RejectUnknown can offer the name as a
    // suggestion for a misspelt key.
    asked_.emplace_back(key);
    const auto it = object_.find(key);
    if (it == object_.end()) {
        if (need == Need::Required)
            file.Error(At(key), "required field of " + what_ + " is missing");
        // Null means the key is absent. A field written as null yields a pointer to a JSON null,
        // which the typed readers then judge.
        return nullptr;
    }
    // Points into the document, so it may be used only while that document lives unchanged.
    return &*it;
}

std::string Fields::At(std::string_view key) const {
    return JsonPointerChild(ptr_, key);
}

void Fields::Int(std::string_view key, std::int32_t& out, Need need) {
    // An absent field leaves out untouched, so the default set by the caller stands.
    if (const json* v = Get(key, need)) ReadInt(file, *v, At(key), out);
}

void Fields::Float(std::string_view key, float& out, Need need) {
    if (const json* v = Get(key, need)) ReadFloat(file, *v, At(key), out);
}

// True only when a value was read; absent and wrongly typed fields both give false, so a caller
// can skip checks on a value that never arrived.
bool Fields::Bool(std::string_view key, bool& out, Need need) {
    if (const json* v = Get(key, need)) return ReadBool(file, *v, At(key), out);
    return false;
}

void Fields::Text(std::string_view key, std::string& out, Need need) {
    if (const json* v = Get(key, need)) ReadText(file, *v, At(key), out);
}

void Fields::IntAtLeast(std::string_view key, std::int32_t& out, std::int32_t min,
                        std::string_view why) {
    const json* v = Get(key, Need::Required);
    // Stops after a missing or unreadable value, which is already reported; comparing the old
    // content of out would add a second, misleading error.
    if (!v || !ReadInt(file, *v, At(key), out)) return;
    // The value is already stored by now: a 0 with min 1 is reported, yet out stays 0.
    if (out < min) {
        file.Error(At(key), std::to_string(out) + " is below " + std::to_string(min) + ": " +
                                std::string(why));
    }
}

void Fields::RejectUnknown() {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
        std::string message = "unknown field of " + what_;
        // For a key "goldbonus" where "goldBonus" was asked for, the message names that field;
        // without such a match it lists all the fields asked for.
        if (const std::string* near = SameButCase(key)) {
            message += "; did you mean \"" + *near + "\"?";
        } else {
            message += " (its fields: " + Join() + ")";
        }
        file.Error(JsonPointerChild(ptr_, key), std::move(message));
    }
}

const std::string* Fields::SameButCase(const std::string& key) const {
    for (const std::string& a : asked_) {
        // Equal sizes are required first, because std::equal takes its length from the first range
        // alone and would read past a shorter key.
        if (a.size() == key.size() &&
            std::equal(a.begin(), a.end(), key.begin(), [](char x, char y) {
                // The casts matter: std::tolower is undefined for negative values, which a plain
                // char may hold for non-ASCII bytes.
                return std::tolower(static_cast<unsigned char>(x)) ==
                       std::tolower(static_cast<unsigned char>(y));
            })) {
            return &a;
        }
    }
    return nullptr;
}

std::string Fields::Join() const {
    std::string out;
    // The views point into asked_, which does not change during this loop. Names come out in the
    // order they were first asked for.
    std::set<std::string_view> listed;  // a field may be asked for more than once
    for (const std::string& a : asked_) {
        if (!listed.insert(a).second) continue;
        if (!out.empty()) out += ", ";
        out += a;
    }
    return out;
}
