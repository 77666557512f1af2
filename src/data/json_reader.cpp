/*
 * Reads typed values out of parsed JSON with strict checks, and through the same calls can
 * describe the format as a JSON Schema. Each reader first asks Describing(): given a recorder it
 * adds a schema fragment and returns without reading; otherwise it checks the value, fills the
 * output, or reports a mismatch at its pointer. Fields does this for one object and notes each key
 * it is asked for, so RejectUnknown must come after all the reads. Reports pass through
 * FileReader, which drops them while describing.
 */
#include "data/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

// Besides reporting, notes the pointer in errorPointers, so that the asset's info knows which
// place failed to read.
void FileReader::Error(const std::string& pointer, std::string message) {
    if (describing_) return;
    report_.Error(info_.file, pointer, std::move(message));
    info_.errorPointers.push_back(pointer);
}

// Counts as an error in the report but is not entered in errorPointers, unlike Error: the value is
// still on record as one that was read.
void FileReader::Breach(const std::string& pointer, std::string message) {
    if (describing_) return;
    report_.Error(info_.file, pointer, std::move(message));
}

void FileReader::Warning(const std::string& pointer, std::string message) {
    if (describing_) return;
    report_.Warning(info_.file, pointer, std::move(message));
}

// Fields::Get returns this shared null while describing. Its address is never null, so callers
// that skip absent fields still go on to the reader that records the schema.
const json& DescribedValue() {
    static const json none;
    return none;
}

// Splits on a comma and a space: "A, B" gives ["A","B"], and an empty list gives an empty array,
// not null.
json NamesOf(std::string_view nameList) {
    json names = json::array();
    while (!nameList.empty()) {
        const auto comma = nameList.find(", ");
        names.push_back(std::string(nameList.substr(0, comma)));
        // The last name has no separator after it, and there is nothing left to remove.
        if (comma == std::string_view::npos) break;
        nameList.remove_prefix(comma + 2);
    }
    return names;
}

// Builds the schema while the readers run without data. where_ maps each pointer in the described
// file to the matching pointer in the schema, starting with the root, which is empty in both;
// open_ holds the object kinds being described.
SchemaRecorder::SchemaRecorder() : schema_(json::object()) {
    where_.emplace_back("", "");
}

json& SchemaRecorder::Node(const std::string& ptr) {
    for (const auto& [file, schema] : where_) {
        // Indexing by pointer creates the node if it isn't there yet, so a caller can fill it
        // straight away.
        if (file == ptr) return schema_[json::json_pointer(schema)];
    }
    // A pointer no enclosing value announced: kept apart, so it can never break the schema.
    static json stray;
    // Emptied on each use, so nothing written for one unknown pointer shows up under the next.
    stray = json::object();
    return stray;
}

// Announces a field before its value is described: key "a" of the root maps /a to /properties/a.
// Asking again for the same key changes nothing except that it may become required.
void SchemaRecorder::Field(const std::string& objectPtr, std::string_view key, Need need) {
    json& object = Node(objectPtr);
    object["type"] = "object";
    json& properties = object["properties"];
    if (properties.is_null()) properties = json::object();
    if (!properties.contains(key)) properties[std::string(key)] = json::object();
    if (need == Need::Required) {
        json& required = object["required"];
        if (required.is_null()) required = json::array();
        // The names in a schema's "required" list must be unique, so a field that is asked for
        // twice is added once.
        if (std::find(required.begin(), required.end(), key) == required.end())
            required.push_back(std::string(key));
    }
    const std::string file = JsonPointerChild(objectPtr, key);
    for (const auto& [f, schema] : where_) {
        if (f == file) return;
    }
    std::string at;
    for (const auto& [f, schema] : where_) {
        if (f == objectPtr) at = schema;
    }
    where_.emplace_back(file, JsonPointerChild(JsonPointerChild(at, "properties"), key));
}

// Merges key by key instead of replacing the node, which lets RejectUnknown add its rule to an
// object that already has properties.
void SchemaRecorder::Value(const std::string& ptr, const json& fragment) {
    json& node = Node(ptr);
    for (auto it = fragment.begin(); it != fragment.end(); ++it) node[it.key()] = it.value();
}

// One schema serves all elements, so only index 0 is mapped: for a list at /a, the pointer /a/0
// leads to /properties/a/items. The caller describes its element there.
void SchemaRecorder::List(const std::string& ptr) {
    std::string at;
    for (const auto& [f, schema] : where_) {
        if (f == ptr) at = schema;
    }
    json& node = Node(ptr);
    node["type"] = "array";
    if (!node.contains("items")) node["items"] = json::object();
    where_.emplace_back(JsonPointerChild(ptr, 0), JsonPointerChild(at, "items"));
}

// For an object whose keys are data: the allowed names become an enum, and one schema, reached
// through the made-up child "*", describes the value of whichever key is used.
void SchemaRecorder::Members(const std::string& ptr, const std::vector<std::string>& names) {
    std::string at;
    for (const auto& [f, schema] : where_) {
        if (f == ptr) at = schema;
    }
    json& node = Node(ptr);
    node["type"] = "object";
    node["propertyNames"] = {{"enum", names}};
    node["additionalProperties"] = json::object();
    where_.emplace_back(JsonPointerChild(ptr, "*"), JsonPointerChild(at, "additionalProperties"));
}

// True means the caller should describe the fields and then call LeaveObject. False means this
// kind is already being described further out.
bool SchemaRecorder::EnterObject(const std::string& ptr, const std::string& what) {
    std::string at;
    for (const auto& [f, schema] : where_) {
        if (f == ptr) at = schema;
    }
    for (const auto& [kind, schema] : open_) {
        if (kind != what) continue;
        // A kind that contains itself would be described without end; the inner one becomes a
        // reference to the outer one's place in the schema.
        Node(ptr) = {{"$ref", "#" + schema}};
        return false;
    }
    Value(ptr, {{"type", "object"}, {"description", what}});
    open_.emplace_back(what, at);
    return true;
}

// Belongs only to an EnterObject that returned true; after a false one it would close the
// enclosing kind too early.
void SchemaRecorder::LeaveObject() {
    if (!open_.empty()) open_.pop_back();
}

// Words a found value for messages: scalars are shown as they are, arrays and objects only by
// kind, which keeps the message short.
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
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"type", "integer"}, {"minimum", kMin}, {"maximum", kMax}});
        return false;
    }
    // Unsigned values come first because nlohmann counts them as integers too:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range test.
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
        // A number written with a fraction or exponent ends here too, so 3.0 is refused where a
        // whole number is expected.
        f.Error(ptr, "expected a whole number, found " + Describe(v));
        return false;
    }
    f.Error(ptr, "expected a whole number from -2147483648 to 2147483647, found " + Describe(v));
    return false;
}

bool ReadFloat(FileReader& f, const json& v, const std::string& ptr, float& out) {
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"type", "number"}});
        return false;
    }
    if (!v.is_number()) {
        f.Error(ptr, "expected a number, found " + Describe(v));
        return false;
    }
    const double d = v.get<double>();
    // Checked before narrowing, as converting a double beyond the float range is undefined: 1e39
    // is refused, while 0.1 is accepted and rounded to the nearest float.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        f.Error(ptr, "expected a number a 32-bit float can hold, found " + Describe(v));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadBool(FileReader& f, const json& v, const std::string& ptr, bool& out) {
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"type", "boolean"}});
        return false;
    }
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
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"type", {"string", "null"}}});
        return false;
    }
    if (v.is_null() || v.is_string()) return true;
    f.Error(ptr, "expected a text or null, found " + Describe(v));
    return false;
}

}  // namespace

// Null and an empty text come out the same here; ReadOptionalText is for fields where the two must
// stay apart.
bool ReadText(FileReader& f, const json& v, const std::string& ptr, std::string& out) {
    if (!IsTextOrNull(f, v, ptr)) return false;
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
    // Noted before the lookup, so a field that is absent still counts as known and can be
    // suggested or listed by RejectUnknown.
    asked_.emplace_back(key);
    if (SchemaRecorder* d = file.Describing()) {
        d->Field(ptr_, key, need);
        return &DescribedValue();
    }
    const auto it = object_.find(key);
    if (it == object_.end()) {
        // An absent optional field is no error: the null result makes the callers leave their
        // output at the value it already had.
        if (need == Need::Required)
            file.Error(At(key), "required field of " + what_ + " is missing");
        return nullptr;
    }
    return &*it;
}

std::string Fields::At(std::string_view key) const {
    return JsonPointerChild(ptr_, key);
}

void Fields::Int(std::string_view key, std::int32_t& out, Need need) {
    if (const json* v = Get(key, need)) ReadInt(file, *v, At(key), out);
}

void Fields::Float(std::string_view key, float& out, Need need) {
    if (const json* v = Get(key, need)) ReadFloat(file, *v, At(key), out);
}

// The result says whether a value was read, not what it is; false also covers an absent field, a
// wrong kind and describing.
bool Fields::Bool(std::string_view key, bool& out, Need need) {
    if (const json* v = Get(key, need)) return ReadBool(file, *v, At(key), out);
    return false;
}

void Fields::Text(std::string_view key, std::string& out, Need need) {
    if (const json* v = Get(key, need)) ReadText(file, *v, At(key), out);
}

void Fields::FloatWithin(std::string_view key, float& out, float min, float max,
                         std::string_view why) {
    const json* v = Get(key, Need::Optional);
    if (!v) return;
    // Records its own fragment instead of calling ReadFloat, which would describe the type without
    // the limits.
    if (SchemaRecorder* d = file.Describing()) {
        d->Value(At(key), {{"type", "number"},
                           {"minimum", static_cast<double>(min)},
                           {"maximum", static_cast<double>(max)}});
        return;
    }
    float value = out;
    if (!ReadFloat(file, *v, At(key), value)) return;
    // Both ends are allowed. With limits 0 and 1, 1 passes and 1.5 is reported; the value is held
    // in a local until then, so `out` keeps its earlier number after a refusal.
    if (!(value >= min && value <= max)) {
        file.Error(At(key), FloatText(value) + " is outside " + FloatText(min) + ".." +
                                FloatText(max) + " (" + std::string(why) + ")");
        return;
    }
    out = value;
}

void Fields::IntAtLeast(std::string_view key, std::int32_t& out, std::int32_t min,
                        std::string_view why, Need need) {
    const json* v = Get(key, need);
    if (SchemaRecorder* d = file.Describing()) {
        d->Value(At(key), {{"type", "integer"},
                           {"minimum", min},
                           {"maximum", std::numeric_limits<std::int32_t>::max()}});
        return;
    }
    // Reads straight into `out`, so a number below the minimum is reported but stays there; the
    // minimum itself is accepted.
    if (!v || !ReadInt(file, *v, At(key), out)) return;
    if (out < min) {
        file.Error(At(key), std::to_string(out) + " is below " + std::to_string(min) + ": " +
                                std::string(why));
    }
}

void Fields::RejectUnknown() {
    if (SchemaRecorder* d = file.Describing()) {
        d->Value(ptr_, {{"additionalProperties", false}});
        return;
    }
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        // Whatever was never asked for is unknown, so a field read after this call would be
        // reported as a mistake.
        if (std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
        std::string message = "unknown field of " + what_;
        // A key that differs only in case, such as slotid for slotID, gets that one suggestion;
        // otherwise the whole list of fields is shown.
        if (const std::string* near = SameButCase(key)) {
            message += "; did you mean \"" + *near + "\"?";
        } else {
            message += " (its fields: " + Join() + ")";
        }
        file.Error(JsonPointerChild(ptr_, key), std::move(message));
    }
}

// The result points into asked_, so it holds only until another field is asked for. The casts
// matter because std::tolower is undefined for negative char values, which non-ASCII bytes can be.
const std::string* Fields::SameButCase(const std::string& key) const {
    for (const std::string& a : asked_) {
        if (a.size() == key.size() &&
            std::equal(a.begin(), a.end(), key.begin(), [](char x, char y) {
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
    std::set<std::string_view> listed;  // a field may be asked for more than once
    for (const std::string& a : asked_) {
        if (!listed.insert(a).second) continue;
        if (!out.empty()) out += ", ";
        out += a;
    }
    return out;
}
