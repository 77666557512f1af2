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

class SchemaRecorder;

class FileReader {
public:
    FileReader(DataReport& report, AssetInfo& info) : report_(report), info_(info) {}

    // A value that cannot be read as it stands: later checks skip what lies at or below it.
    void Error(const std::string& pointer, std::string message);
    // A rule broken by values that were read fine: an error all the same, but later checks
    // still read them, so one save shows every problem rather than one stage at a time.
    void Breach(const std::string& pointer, std::string message);
    void Warning(const std::string& pointer, std::string message);
    void NoteReference(std::string name) { info_.references.push_back(std::move(name)); }
    const AssetInfo& Info() const { return info_; }

    // Set while a reader is run to describe its asset type rather than read a file (the JSON
    // Schema, asset_schema.h): every field it asks for and the kind of value it reads are
    // recorded, nothing is reported, and each list or object is visited once, empty.
    SchemaRecorder* Describing() const { return describing_; }
    void DescribeInto(SchemaRecorder* recorder) { describing_ = recorder; }

private:
    DataReport& report_;
    AssetInfo& info_;
    SchemaRecorder* describing_ = nullptr;
};

// What a describing reader records: per JSON pointer of the file it would read, the schema of
// the value found there (list entries at index 0, an object's members by name at "*").
class SchemaRecorder {
public:
    SchemaRecorder();
    // A field of the object at `objectPtr`.
    void Field(const std::string& objectPtr, std::string_view key, Need need);
    // Merges `fragment` into the schema at `ptr`.
    void Value(const std::string& ptr, const json& fragment);
    // The value at `ptr` is a list; its entries are described at JsonPointerChild(ptr, 0).
    void List(const std::string& ptr);
    // The value at `ptr` is an object with members named from `names`, each described at
    // JsonPointerChild(ptr, "*").
    void Members(const std::string& ptr, const std::vector<std::string>& names);
    // An object of the kind `what` at `ptr`; false when one of that kind encloses it (a slot
    // tree), in which case `ptr` now refers to the enclosing one's schema.
    bool EnterObject(const std::string& ptr, const std::string& what);
    void LeaveObject();

    const json& Schema() const { return schema_; }

private:
    json& Node(const std::string& ptr);
    json schema_;
    std::vector<std::pair<std::string, std::string>> where_;  // file pointer -> schema pointer
    std::vector<std::pair<std::string, std::string>> open_;   // what -> schema pointer
};

// The value a describing reader is handed wherever a file would hold one.
const json& DescribedValue();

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

// The names of an enumeration, in order, as a JSON list.
json NamesOf(std::string_view nameList);

template <class E>
bool ReadEnum(FileReader& f, const json& v, const std::string& ptr, E& out) {
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"enum", NamesOf(NameList<E>())}});
        return false;
    }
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
    // An optional number that must lie within `min`..`max`; `why` ends the message otherwise.
    void FloatWithin(std::string_view key, float& out, float min, float max, std::string_view why);
    // A whole number (required unless `need` says otherwise) that must be at least `min`; `why`
    // ends the message otherwise.
    void IntAtLeast(std::string_view key, std::int32_t& out, std::int32_t min,
                    std::string_view why, Need need = Need::Required);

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
    if (SchemaRecorder* d = o.file.Describing()) {
        d->List(o.At(key));
        each(*v, JsonPointerChild(o.At(key), 0));
        return;
    }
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
    if (SchemaRecorder* d = f.Describing()) {
        if (!d->EnterObject(ptr, what)) return false;
        Fields fields(f, v, ptr, what);
        read(fields);
        fields.RejectUnknown();
        d->LeaveObject();
        return false;
    }
    if (!v.is_object()) {
        f.Error(ptr, "expected " + what + " (an object), found " + Describe(v));
        return false;
    }
    Fields fields(f, v, ptr, what);
    read(fields);
    fields.RejectUnknown();
    return true;
}
