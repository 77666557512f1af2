#pragma once
// Reading one asset file's JSON: typed values with a message naming what was found instead,
// objects whose fields are asked for by name (whatever nobody asked for is an unknown field),
// lists entry by entry. Every fault goes to the report at its JSON pointer and is remembered
// there, so later checks can skip what it makes unreliable. For the asset readers only: it
// brings in nlohmann-json.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/asset_info.h"
#include "data/data_report.h"
#include "data/json_text.h"
#include "data/types.h"

// Ordered, so that a tool rewriting a file from its document keeps the designer's field order.
using json = nlohmann::ordered_json;

// Whether a field (or a reference) may be left out.
enum class Need : std::uint8_t { Optional, Required };

class FileReader {
public:
    FileReader(DataReport& report, AssetInfo& info) : report_(report), info_(info) {}

    void Error(const std::string& pointer, std::string message);
    void Warning(const std::string& pointer, std::string message);
    void NoteReference(std::string name) { info_.references.push_back(std::move(name)); }
    const AssetInfo& Info() const { return info_; }

private:
    DataReport& report_;
    AssetInfo& info_;
};

// Names the found value in a message: scalars by value, containers by kind.
std::string Describe(const json& v);

// Each reads `v` into `out`, or reports at `ptr` why it cannot and leaves `out` alone.
bool ReadInt(FileReader& f, const json& v, const std::string& ptr, std::int32_t& out);
bool ReadFloat(FileReader& f, const json& v, const std::string& ptr, float& out);
bool ReadBool(FileReader& f, const json& v, const std::string& ptr, bool& out);
// A text, or null for none (an empty text then).
bool ReadText(FileReader& f, const json& v, const std::string& ptr, std::string& out);
// A text, or null for no text at all.
bool ReadOptionalText(FileReader& f, const json& v, const std::string& ptr,
                      std::optional<std::string>& out);

template <class E>
bool ReadEnum(FileReader& f, const json& v, const std::string& ptr, E& out) {
    if (v.is_string()) {
        if (auto value = FromString<E>(v.get_ref<const std::string&>())) {
            out = *value;
            return true;
        }
    }
    f.Error(ptr, "expected one of " + std::string(NameList<E>()) + ", found " + Describe(v));
    return false;
}

// The fields of one object.
class Fields {
public:
    Fields(FileReader& f, const json& object, std::string ptr, std::string what)
        : file(f), object_(object), ptr_(std::move(ptr)), what_(std::move(what)) {}

    // The value of a field, or null when it is absent (reported when required).
    const json* Get(std::string_view key, Need need);

    std::string At(std::string_view key) const;

    void Int(std::string_view key, std::int32_t& out, Need need = Need::Required);
    void Float(std::string_view key, float& out, Need need = Need::Required);
    bool Bool(std::string_view key, bool& out, Need need = Need::Required);
    void Text(std::string_view key, std::string& out, Need need = Need::Required);
    template <class E>
    bool Enum(std::string_view key, E& out, Need need = Need::Required) {
        if (const json* v = Get(key, need)) return ReadEnum(file, *v, At(key), out);
        return false;
    }
    // A required whole number that must be at least `min`; `why` ends the message otherwise.
    void IntAtLeast(std::string_view key, std::int32_t& out, std::int32_t min,
                    std::string_view why);

    // Reports every field that was never asked for, suggesting a field that differs only in
    // case ("hp" for "Hp").
    void RejectUnknown();

    FileReader& file;

private:
    const std::string* SameButCase(const std::string& key) const;
    std::string Join() const;

    const json& object_;
    std::string ptr_;
    std::string what_;
    std::vector<std::string> asked_;
};

// Calls `each(element, pointer)` for every entry of a list field.
template <class Fn>
void ForEachEntry(Fields& o, std::string_view key, Need need, Fn each) {
    const json* v = o.Get(key, need);
    if (!v) return;
    if (!v->is_array()) {
        o.file.Error(o.At(key), "expected a list, found " + Describe(*v));
        return;
    }
    const std::string base = o.At(key);
    for (std::size_t i = 0; i < v->size(); ++i) each((*v)[i], JsonPointerChild(base, i));
}

// Reads an object-valued entry through `read(fields)`; a non-object is reported.
template <class Fn>
bool WithObject(FileReader& f, const json& v, const std::string& ptr, const std::string& what,
                Fn read) {
    if (!v.is_object()) {
        f.Error(ptr, "expected " + what + " (an object), found " + Describe(v));
        return false;
    }
    Fields fields(f, v, ptr, what);
    read(fields);
    fields.RejectUnknown();
    return true;
}
