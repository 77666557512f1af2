#include "data/asset_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <variant>

#include "data/army_database.h"
#include "data/army_kind_data.h"
#include "data/asset_source.h"
#include "data/game_configuration.h"
#include "data/game_data.h"
#include "data/json_text.h"
#include "data/level_data.h"
#include "data/map_data.h"
#include "data/raw_army_data.h"
#include "data/raw_bar_data.h"
#include "data/raw_rope_data.h"

using json = nlohmann::json;

namespace {

// `inner` is `outer` or lies inside it (the empty pointer holds the whole file).
bool IsWithin(std::string_view inner, std::string_view outer) {
    if (outer.empty() || inner == outer) return true;
    return inner.size() > outer.size() && inner.substr(0, outer.size()) == outer &&
           inner[outer.size()] == '/';
}

}  // namespace

bool AssetInfo::CleanOn(std::string_view pointer) const {
    for (const std::string& p : errorPointers) {
        if (IsWithin(pointer, p)) return false;
    }
    return true;
}

bool AssetInfo::CleanAt(std::string_view pointer) const {
    // An error inside the part, or on anything that encloses it, makes the part unreliable.
    for (const std::string& p : errorPointers) {
        if (IsWithin(p, pointer) || IsWithin(pointer, p)) return false;
    }
    return true;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Asset types

enum class Kind : std::uint8_t {
    GameData,
    LevelData,
    MapData,
    ArmyDatabase,
    GameConfiguration,
    RawRopeData,
    RawBarData,
    ChickenData,
    KongData,
    GodzilaData,
    DarkvanderData,
    WolfData,
    RawCheckenData,
    RawKongData,
    RawGodzilaData,
    RawDarkvanderData,
    RawWolfData,
};

constexpr std::array<std::string_view, 17> kKindNames{
    "GameData",          "LevelData",  "MapData",        "ArmyDatabase", "GameConfiguration",
    "RawRopeData",       "RawBarData", "ChickenData",    "KongData",     "GodzilaData",
    "DarkvanderData",    "WolfData",   "RawCheckenData", "RawKongData",  "RawGodzilaData",
    "RawDarkvanderData", "RawWolfData"};

std::string_view KindName(Kind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<Kind> KindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<Kind>(i);
    }
    return std::nullopt;
}

// The types a reference accepts.
struct Expect {
    std::vector<Kind> kinds;
    std::string description;  // "a LevelData"

    bool Accepts(Kind kind) const {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
};

Expect One(Kind kind) {
    const std::string_view name = KindName(kind);
    return {{kind}, std::string(name.front() == 'A' ? "an " : "a ") + std::string(name)};
}

Expect AnyArmyKind() {
    return {{Kind::ChickenData, Kind::KongData, Kind::GodzilaData, Kind::DarkvanderData,
             Kind::WolfData},
            "a unit kind asset (ChickenData, KongData, GodzilaData, DarkvanderData or WolfData)"};
}

Expect AnyKind() {
    Expect e;
    for (std::size_t i = 0; i < kKindNames.size(); ++i) e.kinds.push_back(static_cast<Kind>(i));
    e.description = "an asset";
    return e;
}

using AnyAsset = std::variant<
    std::monostate, std::shared_ptr<GameData>, std::shared_ptr<LevelData>, std::shared_ptr<MapData>,
    std::shared_ptr<ArmyDatabase>, std::shared_ptr<GameConfiguration>, std::shared_ptr<RawRopeData>,
    std::shared_ptr<RawBarData>, std::shared_ptr<ArmyData>, std::shared_ptr<RawCheckenData>,
    std::shared_ptr<RawKongData>, std::shared_ptr<RawGodzilaData>,
    std::shared_ptr<RawDarkvanderData>, std::shared_ptr<RawWolfData>>;

const void* AddressOf(const AnyAsset& asset) {
    return std::visit(
        [](const auto& p) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
                return nullptr;
            } else {
                return p.get();
            }
        },
        asset);
}

// ---------------------------------------------------------------------------------------------
// One file being read: its diagnostics go to the report and are remembered by pointer.

class FileReader {
public:
    FileReader(DataReport& report, AssetInfo& info) : report_(report), info_(info) {}

    void Error(const std::string& pointer, std::string message) {
        report_.Error(info_.file, pointer, std::move(message));
        info_.errorPointers.push_back(pointer);
    }
    void Warning(const std::string& pointer, std::string message) {
        report_.Warning(info_.file, pointer, std::move(message));
    }
    const AssetInfo& Info() const { return info_; }

private:
    DataReport& report_;
    AssetInfo& info_;
};

// Names the found value in a message: scalars by value, containers by kind.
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

// ---------------------------------------------------------------------------------------------
// Scalars

bool ReadInt(FileReader& f, const json& v, const std::string& ptr, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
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
        f.Error(ptr, "expected a whole number, found " + Describe(v));
        return false;
    }
    f.Error(ptr, "expected a whole number from -2147483648 to 2147483647, found " + Describe(v));
    return false;
}

bool ReadFloat(FileReader& f, const json& v, const std::string& ptr, float& out) {
    if (!v.is_number()) {
        f.Error(ptr, "expected a number, found " + Describe(v));
        return false;
    }
    const double d = v.get<double>();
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

// A text, or null for none (an empty text then).
bool ReadText(FileReader& f, const json& v, const std::string& ptr, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) {
        f.Error(ptr, "expected a text or null, found " + Describe(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadOptionalText(FileReader& f, const json& v, const std::string& ptr,
                      std::optional<std::string>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_string()) {
        f.Error(ptr, "expected a text or null, found " + Describe(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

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

// ---------------------------------------------------------------------------------------------
// Objects: fields are looked up by name; whatever is left over at the end is unknown.

class Fields {
public:
    Fields(FileReader& f, const json& object, std::string ptr, std::string what)
        : file(f), object_(object), ptr_(std::move(ptr)), what_(std::move(what)) {}

    // The value of a field, or null when it is absent (reported when required).
    const json* Get(std::string_view key, bool required) {
        asked_.emplace_back(key);
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) file.Error(At(key), "required field of " + what_ + " is missing");
            return nullptr;
        }
        return &*it;
    }

    std::string At(std::string_view key) const { return JsonPointerChild(ptr_, key); }
    const std::string& Pointer() const { return ptr_; }

    void Int(std::string_view key, std::int32_t& out, bool required = true) {
        if (const json* v = Get(key, required)) ReadInt(file, *v, At(key), out);
    }
    void Float(std::string_view key, float& out, bool required = true) {
        if (const json* v = Get(key, required)) ReadFloat(file, *v, At(key), out);
    }
    bool Bool(std::string_view key, bool& out, bool required = true) {
        if (const json* v = Get(key, required)) return ReadBool(file, *v, At(key), out);
        return false;
    }
    void Text(std::string_view key, std::string& out, bool required = true) {
        if (const json* v = Get(key, required)) ReadText(file, *v, At(key), out);
    }
    template <class E>
    bool Enum(std::string_view key, E& out, bool required = true) {
        if (const json* v = Get(key, required)) return ReadEnum(file, *v, At(key), out);
        return false;
    }
    // A whole number that must be at least `min`.
    void IntAtLeast(std::string_view key, std::int32_t& out, std::int32_t min,
                    std::string_view why) {
        const json* v = Get(key, true);
        if (!v || !ReadInt(file, *v, At(key), out)) return;
        if (out < min) {
            file.Error(At(key), std::to_string(out) + " is below " + std::to_string(min) + ": " +
                                    std::string(why));
        }
    }

    // Reports every field that was never asked for, suggesting a field that differs only in
    // case ("hp" for "Hp").
    void RejectUnknown() {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            const std::string& key = it.key();
            if (std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
            std::string message = "unknown field of " + what_;
            if (const std::string* near = SameButCase(key)) {
                message += "; did you mean \"" + *near + "\"?";
            } else {
                message += " (its fields: " + Join() + ")";
            }
            file.Error(JsonPointerChild(ptr_, key), std::move(message));
        }
    }

    FileReader& file;

private:
    const std::string* SameButCase(const std::string& key) const {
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
    std::string Join() const {
        std::string out;
        std::set<std::string_view> listed;  // a field may be asked for more than once
        for (const std::string& a : asked_) {
            if (!listed.insert(a).second) continue;
            if (!out.empty()) out += ", ";
            out += a;
        }
        return out;
    }

    const json& object_;
    std::string ptr_;
    std::string what_;
    std::vector<std::string> asked_;
};

// Calls `each(element, pointer)` for every entry of a list field.
template <class Fn>
void ForEachEntry(Fields& o, std::string_view key, bool required, Fn each) {
    const json* v = o.Get(key, required);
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

// ---------------------------------------------------------------------------------------------
// The structure pass: before the document is built, the text is walked once to refuse deep
// nesting (which would exhaust the stack of anything recursive later) and to catch a field
// written twice in one object, which JSON readers otherwise settle silently by keeping one.

class StructureCheck final : public nlohmann::json_sax<json> {
public:
    explicit StructureCheck(FileReader& f) : file_(f) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& k) override {
        Frame& top = stack_.back();
        top.key = k;
        if (!top.keys.insert(k).second) {
            file_.Error(Path(), "field written twice in one object (only one of them would count)");
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        const auto bracket = what.find("] ");
        if (what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        file_.Error("", "not valid JSON: " + what);
        return false;
    }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::size_t index = 0;
        std::set<std::string> keys;
    };

    std::string Path() const {
        std::string out;
        for (const Frame& frame : stack_) {
            out = frame.object ? JsonPointerChild(out, frame.key)
                               : JsonPointerChild(out, frame.index);
        }
        return out;
    }
    bool Value() {
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
        return true;
    }
    bool Open(bool object) {
        if (stack_.size() >= AssetLoader::kMaxDepth) {
            file_.Error(Path(),
                        "nested deeper than " + std::to_string(AssetLoader::kMaxDepth) + " levels");
            return false;
        }
        stack_.push_back(Frame{object, {}, 0, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return Value();
    }

    FileReader& file_;
    std::vector<Frame> stack_;
};

}  // namespace

// -------------------------------------------------------------------------------------------------

struct AssetLoader::Impl {
    struct Entry {
        AssetInfo info;
        std::optional<Kind> kind;
        AnyAsset asset;
        bool loading = false;
    };

    const AssetSource& source;
    DataReport& report;
    std::map<std::string, Entry> entries;  // by file
    std::map<const void*, const AssetInfo*> byAddress;
    std::set<std::string> outside;  // files that are links out of the folder, reported already

    Impl(const AssetSource& s, DataReport& r) : source(s), report(r) {}

    // Parses a file's text into a document; false after reporting why it is not one.
    bool ParseDocument(FileReader& f, const std::string& text, json& doc) {
        StructureCheck check(f);
        if (!json::sax_parse(text, &check)) {
            if (f.Info().Clean()) f.Error("", "not valid JSON");
            return false;
        }
        try {
            doc = json::parse(text);
        } catch (const std::exception& ex) {
            f.Error("", std::string("not valid JSON: ") + ex.what());
            return false;
        }
        return true;
    }

    // Loads the asset of `name`. `referrer`/`ptr` is where the reference was written (null
    // for an asset asked for directly); problems of the reference itself are reported there.
    AnyAsset Load(std::string_view name, const Expect& expect, FileReader* referrer,
                  const std::string& ptr) {
        std::string file;
        std::string nameError;
        const std::string quoted = QuoteText(name);
        if (!AssetFileForName(name, file, nameError)) {
            ReportReference(referrer, ptr, quoted + ": " + nameError);
            return {};
        }
        auto found = entries.find(file);
        if (found != entries.end()) return Accept(found->second, expect, referrer, ptr, quoted);

        Entry& entry = entries[file];
        entry.info.name = AssetNameForFile(file);
        entry.info.file = source.DisplayPath(file);
        const AssetSource::ReadResult read = source.Read(file);
        if (read.status == AssetSource::Status::Missing) {
            std::string detail = read.detail.empty() ? "" : " (" + read.detail + ")";
            std::string message = referrer ? quoted + " names no asset: there is no file " + file +
                                                 " in the asset folder" + detail
                                           : "missing" + detail;
            entries.erase(file);
            ReportReference(referrer, ptr, std::move(message));
            if (!referrer) ReportMissingTop(file, name);
            return {};
        }
        if (read.status == AssetSource::Status::Outside) {
            entries.erase(file);
            outside.insert(file);
            const std::string message = quoted + " leads out of the asset folder (" + read.detail +
                                        "): assets must stay inside it";
            if (referrer) {
                ReportReference(referrer, ptr, message);
            } else {
                report.Error(source.DisplayPath(file), "", message);
            }
            return {};
        }
        FileReader f(report, entry.info);
        if (read.status != AssetSource::Status::Ok) {
            f.Error("", "cannot be read: " + read.detail);
            return {};
        }
        json doc;
        if (!ParseDocument(f, read.text, doc)) return {};
        if (!doc.is_object()) {
            f.Error("", "expected an asset (an object with a \"type\"), found " + Describe(doc));
            return {};
        }
        const auto typeIt = doc.find("type");
        if (typeIt == doc.end()) {
            f.Error("/type",
                    "required field is missing: every asset file says its type, e.g. "
                    "\"type\": \"LevelData\"");
            return {};
        }
        const std::optional<Kind> kind = typeIt->is_string()
                                             ? KindFromName(typeIt->get_ref<const std::string&>())
                                             : std::nullopt;
        if (!kind) {
            std::string all;
            for (std::string_view n : kKindNames) all += (all.empty() ? "" : ", ") + std::string(n);
            f.Error("/type", "expected one of " + all + ", found " + Describe(*typeIt));
            return {};
        }
        entry.kind = kind;
        entry.info.type = std::string(KindName(*kind));
        entry.loading = true;
        entry.asset = Parse(f, *kind, doc);
        entry.loading = false;
        if (const void* address = AddressOf(entry.asset)) byAddress[address] = &entry.info;
        return Accept(entry, expect, referrer, ptr, quoted);
    }

    AnyAsset Accept(const Entry& entry, const Expect& expect, FileReader* referrer,
                    const std::string& ptr, const std::string& quoted) {
        if (!entry.kind) return {};  // the file's own errors are reported already
        if (!expect.Accepts(*entry.kind)) {
            ReportReference(referrer, ptr,
                            quoted + " is " + One(*entry.kind).description + ", expected " +
                                expect.description);
            return {};
        }
        if (entry.loading) {
            ReportReference(referrer, ptr, quoted + " refers back to itself");
            return {};
        }
        return entry.asset;
    }

    void ReportReference(FileReader* referrer, const std::string& ptr, std::string message) {
        if (referrer) referrer->Error(ptr, std::move(message));
    }

    void ReportMissingTop(const std::string& file, std::string_view name) {
        std::string message = "missing";
        if (name == kRootName) {
            message += ": every asset folder has a GameData.json, the root of the designers' data";
        }
        report.Error(source.DisplayPath(file), "", std::move(message));
    }

    // A reference field: an asset name or null. `mustBeSet` makes null an error.
    template <class T>
    std::shared_ptr<T> Ref(FileReader& f, const json& v, const std::string& ptr,
                           const Expect& expect, bool mustBeSet) {
        if (v.is_null()) {
            if (mustBeSet) f.Error(ptr, "must name " + expect.description + ", found null");
            return nullptr;
        }
        if (!v.is_string()) {
            f.Error(ptr, "expected the name of " + expect.description + " (a text), found " +
                             Describe(v));
            return nullptr;
        }
        AnyAsset asset = Load(v.get_ref<const std::string&>(), expect, &f, ptr);
        if (auto* p = std::get_if<std::shared_ptr<T>>(&asset)) return *p;
        return nullptr;
    }

    template <class T>
    std::shared_ptr<T> RefField(Fields& o, std::string_view key, const Expect& expect,
                                bool required, bool mustBeSet) {
        const json* v = o.Get(key, required);
        if (!v) return nullptr;
        return Ref<T>(o.file, *v, o.At(key), expect, mustBeSet);
    }

    // ---------------------------------------------------------------------------------------
    // Per type

    AnyAsset Parse(FileReader& f, Kind kind, const json& doc) {
        Fields o(f, doc, "", std::string(One(kind).description));
        o.Get("type", true);
        AnyAsset result;
        switch (kind) {
            case Kind::GameData:
                result = ParseGameData(o);
                break;
            case Kind::LevelData:
                result = ParseLevelData(o);
                break;
            case Kind::MapData:
                result = ParseMapData(o);
                break;
            case Kind::ArmyDatabase:
                result = ParseArmyDatabase(o);
                break;
            case Kind::GameConfiguration:
                result = ParseGameConfiguration(o);
                break;
            case Kind::RawRopeData:
                result = ParseRawRopeData(o);
                break;
            case Kind::RawBarData:
                result = ParseRawBarData(o);
                break;
            case Kind::ChickenData:
                result = ParseKind<ChickenData, RawCheckenData>(
                    o, "rawChickenData", &ChickenData::rawChickenData, Kind::RawCheckenData);
                break;
            case Kind::KongData:
                result = ParseKind<KongData, RawKongData>(o, "rawKongData", &KongData::rawKongData,
                                                          Kind::RawKongData);
                break;
            case Kind::GodzilaData:
                result = ParseKind<GodzilaData, RawGodzilaData>(
                    o, "rawGodzilaData", &GodzilaData::rawGodzilaData, Kind::RawGodzilaData);
                break;
            case Kind::DarkvanderData:
                result = ParseKind<DarkvanderData, RawDarkvanderData>(
                    o, "rawDarkvanderData", &DarkvanderData::rawDarkvanderData,
                    Kind::RawDarkvanderData);
                break;
            case Kind::WolfData:
                result = ParseKind<WolfData, RawWolfData>(o, "rawWolfData", &WolfData::rawWolfData,
                                                          Kind::RawWolfData);
                break;
            case Kind::RawCheckenData:
                result = ParseRawTable<RawCheckenData, RawChecken>(o, "rawCheckens",
                                                                   &RawCheckenData::rawCheckens,
                                                                   ArmyType::Chicken, "RawChecken");
                break;
            case Kind::RawKongData:
                result = ParseRawTable<RawKongData, RawKong>(o, "rawKongs", &RawKongData::rawKongs,
                                                             ArmyType::Kong, "RawKong");
                break;
            case Kind::RawGodzilaData:
                result = ParseRawTable<RawGodzilaData, RawGodzila>(o, "rawGodzilas",
                                                                   &RawGodzilaData::rawGodzilas,
                                                                   ArmyType::Godzila, "RawGodzila");
                break;
            case Kind::RawDarkvanderData:
                result = ParseRawTable<RawDarkvanderData, RawDarkvander>(
                    o, "rawDarkvanders", &RawDarkvanderData::rawDarkvanders, ArmyType::Darkvander,
                    "RawDarkvander");
                break;
            case Kind::RawWolfData:
                result = ParseRawTable<RawWolfData, RawWolf>(o, "rawWolfs", &RawWolfData::rawWolfs,
                                                             ArmyType::Wolf, "RawWolf");
                break;
        }
        o.RejectUnknown();
        return result;
    }

    std::shared_ptr<GameData> ParseGameData(Fields& o) {
        auto data = std::make_shared<GameData>();
        data->gameConfig =
            RefField<GameConfiguration>(o, "gameConfig", One(Kind::GameConfiguration), true, true);
        data->armyDatabase =
            RefField<ArmyDatabase>(o, "armyDatabase", One(Kind::ArmyDatabase), true, true);
        data->ropeData = RefField<RawRopeData>(o, "ropeData", One(Kind::RawRopeData), true, true);
        data->rawBarData = RefField<RawBarData>(o, "rawBarData", One(Kind::RawBarData), true, true);
        for (const auto& entry : {std::pair{"mapPlayerDatas", &data->mapPlayerDatas},
                                  std::pair{"mapEnemyDatas", &data->mapEnemyDatas}}) {
            const auto key = entry.first;  // lambdas capture plain variables (clang 14)
            auto* const list = entry.second;
            ForEachEntry(o, key, false, [&](const json& v, const std::string& ptr) {
                list->push_back(Ref<MapData>(o.file, v, ptr, One(Kind::MapData), false));
            });
        }
        const json* levels = o.Get("levelDatas", true);
        if (levels && levels->is_array() && levels->empty()) {
            o.file.Error(o.At("levelDatas"),
                         "no level records: the game needs at least one level to play");
        }
        if (levels) {
            if (!levels->is_array()) {
                o.file.Error(o.At("levelDatas"), "expected a list, found " + Describe(*levels));
            } else {
                for (std::size_t i = 0; i < levels->size(); ++i) {
                    data->levelDatas.push_back(Ref<LevelData>(
                        o.file, (*levels)[i], JsonPointerChild(o.At("levelDatas"), i),
                        One(Kind::LevelData), true));
                }
            }
        }
        data->levelData = RefField<LevelData>(o, "levelData", One(Kind::LevelData), false, false);
        return data;
    }

    std::shared_ptr<LevelData> ParseLevelData(Fields& o) {
        auto level = std::make_shared<LevelData>();
        o.Int("levelID", level->levelID, false);
        o.Int("mapPlayID", level->mapPlayID, false);
        o.Int("mapEnemyID", level->mapEnemyID, false);
        o.Int("ropeID", level->ropeID, false);
        o.IntAtLeast("ropeLevel", level->ropeLevel, 1, "rope rows are counted from 1");
        o.Int("barID", level->barID, false);
        o.IntAtLeast("barLevel", level->barLevel, 1, "plank rows are counted from 1");
        level->mapPlayerData =
            RefField<MapData>(o, "mapPlayerData", One(Kind::MapData), true, true);
        level->mapEnemyData = RefField<MapData>(o, "mapEnemyData", One(Kind::MapData), true, true);
        for (const auto& entry : {std::pair{"UnitPlayerInfos", &level->UnitPlayerInfos},
                                  std::pair{"UnitEnemyInfos", &level->UnitEnemyInfos}}) {
            const auto key = entry.first;  // lambdas capture plain variables (clang 14)
            auto* const list = entry.second;
            ForEachEntry(o, key, true, [&](const json& v, const std::string& ptr) {
                UnitInfo unit;
                WithObject(o.file, v, ptr, "a unit record (UnitInfo)",
                           [&](Fields& u) { ReadUnitInfo(u, unit); });
                list->push_back(unit);  // kept even when broken, so positions match the file
            });
        }
        return level;
    }

    static void ReadUnitInfo(Fields& u, UnitInfo& unit) {
        u.Float("slotID", unit.slotID);
        if (u.Enum("unitID", unit.unitID) && unit.unitID == ArmyType::None) {
            u.file.Error(u.At("unitID"),
                         "None is no unit kind: choose Chicken, Kong, Godzila, Darkvander or Wolf");
        }
        u.IntAtLeast("unitLevel", unit.unitLevel, 1, "unit levels are counted from 1");
        const json* mass = u.Get("Mass", true);
        if (mass && ReadFloat(u.file, *mass, u.At("Mass"), unit.Mass) && !(unit.Mass > 0)) {
            u.file.Error(u.At("Mass"), Describe(*mass) + ": a unit's mass must be above 0");
        }
    }

    std::shared_ptr<MapData> ParseMapData(Fields& o) {
        auto map = std::make_shared<MapData>();
        std::unordered_map<float, std::string> unitKeys;  // every unit slot's key, to its pointer
        std::optional<std::string> firstRootPlank;
        ForEachEntry(o, "slotInfos", true, [&](const json& v, const std::string& ptr) {
            SlotInfo slot;
            const bool read = ReadSlot(o.file, v, ptr, slot, unitKeys);
            if (read && slot.HasUnit) {
                o.file.Error(JsonPointerChild(ptr, "HasUnit"),
                             "a root slot must be a plank slot: it stands for the root plank, "
                             "and a root unit slot would spawn no unit");
            } else if (read) {
                if (firstRootPlank) {
                    o.file.Error(ptr,
                                 "a second root plank slot: every root plank slot hangs "
                                 "from the one root plank, so its sub-slots would take "
                                 "over the ends of the first (" +
                                     *firstRootPlank + ")");
                } else {
                    firstRootPlank = ptr;
                }
            }
            map->slotInfos.push_back(std::move(slot));
        });
        return map;
    }

    // True when the slot is known to be a unit slot or a plank slot.
    bool ReadSlot(FileReader& f, const json& v, const std::string& ptr, SlotInfo& slot,
                  std::unordered_map<float, std::string>& unitKeys) {
        bool hasUnitRead = false;
        WithObject(f, v, ptr, "a slot (SlotInfo)", [&](Fields& s) {
            hasUnitRead = s.Bool("HasUnit", slot.HasUnit);
            const json* id = s.Get("slotID", hasUnitRead && slot.HasUnit);
            const bool idRead = id && ReadFloat(f, *id, s.At("slotID"), slot.slotID);
            s.Bool("HasRope", slot.HasRope, false);
            s.Bool("HasBar", slot.HasBar, false);
            s.Float("Mass", slot.Mass, false);
            if (hasUnitRead && slot.HasUnit && idRead) {
                const auto [first, isFirst] = unitKeys.emplace(slot.slotID, ptr);
                if (!isFirst) {
                    f.Error(s.At("slotID"),
                            Describe(*id) + " is also the key of the unit slot at " +
                                first->second + ": both would get the same unit record");
                }
            }
            const std::string subPtr = s.At("slotInfos");
            ForEachEntry(s, "slotInfos", false, [&](const json& sub, const std::string& p) {
                SlotInfo child;
                ReadSlot(f, sub, p, child, unitKeys);
                slot.slotInfos.push_back(std::move(child));
            });
            if (hasUnitRead && slot.HasUnit && !slot.slotInfos.empty()) {
                f.Warning(subPtr, "a unit slot's sub-slots are ignored: nothing hangs from a unit");
            } else if (hasUnitRead && !slot.HasUnit && slot.slotInfos.size() > 2) {
                f.Error(JsonPointerChild(subPtr, 2),
                        "a plank holds at most two sub-slots (entry 0 on its left end, entry 1 on "
                        "its right); this one would take over the right end");
            }
        });
        return hasUnitRead;
    }

    std::shared_ptr<ArmyDatabase> ParseArmyDatabase(Fields& o) {
        auto database = std::make_shared<ArmyDatabase>();
        const json* v = o.Get("armyDatabase", true);
        if (!v) return database;
        if (!v->is_object()) {
            o.file.Error(o.At("armyDatabase"),
                         "expected an object from unit kind to kind asset, found " + Describe(*v));
            return database;
        }
        const std::string base = o.At("armyDatabase");
        for (auto it = v->begin(); it != v->end(); ++it) {
            const std::string ptr = JsonPointerChild(base, it.key());
            const std::optional<ArmyType> kind = FromString<ArmyType>(it.key());
            if (!kind || *kind == ArmyType::None) {
                o.file.Error(ptr, QuoteText(it.key()) +
                                      " is no unit kind (expected Chicken, "
                                      "Kong, Godzila, Darkvander or Wolf)");
                Ref<ArmyData>(o.file, it.value(), ptr, AnyArmyKind(), false);
                continue;
            }
            auto asset = Ref<ArmyData>(o.file, it.value(), ptr, AnyArmyKind(), false);
            if (asset && asset->Kind() != *kind) {
                o.file.Warning(ptr, "the " + std::string(ToString(*kind)) + " entry names " +
                                        QuoteText(it.value().get<std::string>()) + ", a " +
                                        std::string(asset->TypeName()) + ": " +
                                        std::string(ToString(*kind)) + " units would get " +
                                        std::string(ToString(asset->Kind())) + " stats");
            }
            database->armyDatabase[*kind] = std::move(asset);
        }
        return database;
    }

    std::shared_ptr<GameConfiguration> ParseGameConfiguration(Fields& o) {
        auto config = std::make_shared<GameConfiguration>();
        o.Int("goldBonus", config->goldBonus, false);
        for (const auto& entry : {std::tuple{"listLaughBlend", &config->listLaughBlend, "laugh"},
                                  std::tuple{"listWinBlend", &config->listWinBlend, "win"}}) {
            const char* const key = std::get<0>(entry);  // lambdas capture plain variables
            auto* const list = std::get<1>(entry);
            const char* const pose = std::get<2>(entry);
            const json* v = o.Get(key, true);
            if (v && v->is_array() && v->empty()) {
                o.file.Error(o.At(key), std::string("no blend values: every unit draws its ") +
                                            pose +
                                            " pose from this list, so it needs at least one");
            }
            ForEachEntry(o, key, false, [&](const json& e, const std::string& ptr) {
                float value = 0;
                ReadFloat(o.file, e, ptr, value);
                list->push_back(value);
            });
        }
        return config;
    }

    std::shared_ptr<RawRopeData> ParseRawRopeData(Fields& o) {
        auto table = std::make_shared<RawRopeData>();
        ForEachEntry(o, "rawRopes", true, [&](const json& v, const std::string& ptr) {
            RawRope row;
            WithObject(o.file, v, ptr, "a rope row (RawRope)", [&](Fields& r) {
                r.Int("RopeLevel", row.RopeLevel, false);
                r.Int("RopeID", row.RopeID, false);
                r.IntAtLeast("Hp", row.Hp, 1, "a rope needs at least 1 hit point");
            });
            table->rawRopes.push_back(row);
        });
        return table;
    }

    std::shared_ptr<RawBarData> ParseRawBarData(Fields& o) {
        auto table = std::make_shared<RawBarData>();
        ForEachEntry(o, "rawBars", true, [&](const json& v, const std::string& ptr) {
            RawBar row;
            WithObject(o.file, v, ptr, "a plank row (RawBar)", [&](Fields& r) {
                r.Int("BarLevel", row.BarLevel, false);
                r.Int("BarID", row.BarID, false);
                r.IntAtLeast("Hp", row.Hp, 1, "a plank needs at least 1 hit point");
            });
            table->rawBars.push_back(row);
        });
        return table;
    }

    // The stats both row layers share.
    static void ReadStats(Fields& r, std::int32_t& hp, std::int32_t& gold, std::int32_t& unit,
                          std::int32_t& rope, std::int32_t& bar, std::int32_t& fireRate) {
        r.IntAtLeast("Hp", hp, 1, "a unit needs at least 1 hit point");
        r.Int("GoldReward", gold);
        r.IntAtLeast("UnitAttack", unit, 0, "a hit would heal");
        r.IntAtLeast("RopeAttack", rope, 0, "a hit would heal");
        r.IntAtLeast("BarAttack", bar, 0, "a hit would heal");
        r.Int("RandomFireRate", fireRate);
    }

    template <class Asset, class Raw>
    std::shared_ptr<ArmyData> ParseKind(Fields& o, std::string_view rawKey,
                                        std::shared_ptr<Raw> Asset::*rawField, Kind rawKind) {
        auto asset = std::make_shared<Asset>();
        (*asset).*rawField = RefField<Raw>(o, rawKey, One(rawKind), false, false);
        ForEachEntry(o, "ArmyDatas", true, [&](const json& v, const std::string& ptr) {
            ArmyConfigData row;
            WithObject(o.file, v, ptr, "a stat row (ArmyConfigData)", [&](Fields& r) {
                r.Int("LevelID", row.LevelID);
                if (r.Enum("UnitID", row.UnitID) && row.UnitID != asset->Kind()) {
                    r.file.Warning(r.At("UnitID"),
                                   std::string(ToString(row.UnitID)) + " in the stat list of " +
                                       std::string(ToString(asset->Kind())) +
                                       " (the lookup goes by kind asset, not by this field)");
                }
                r.Enum("skinType", row.skinType);
                r.Text("Sprite", row.Sprite, false);
                ReadStats(r, row.Hp, row.GoldReward, row.UnitAttack, row.RopeAttack, row.BarAttack,
                          row.RandomFireRate);
            });
            asset->ArmyDatas.push_back(std::move(row));
        });
        return asset;
    }

    template <class Table, class Row>
    std::shared_ptr<Table> ParseRawTable(Fields& o, std::string_view key,
                                         std::vector<Row> Table::*rows, ArmyType kind,
                                         std::string_view rowName) {
        auto table = std::make_shared<Table>();
        ForEachEntry(o, key, true, [&](const json& v, const std::string& ptr) {
            Row row;
            WithObject(o.file, v, ptr, "a raw row (" + std::string(rowName) + ")", [&](Fields& r) {
                r.Int("LevelID", row.LevelID);
                if (const json* id = r.Get("UnitID", true)) {
                    if (ReadOptionalText(r.file, *id, r.At("UnitID"), row.UnitID)) {
                        const ArmyType imported = ArmyData::ConvertArmyType(row.UnitID);
                        if (imported != kind) {
                            r.file.Warning(r.At("UnitID"),
                                           Describe(*id) + " imports as " +
                                               std::string(ToString(imported)) + " in a " +
                                               std::string(ToString(kind)) +
                                               " table (the names are exact: Chicken, Kong, "
                                               "Godzila, Darkvander, Wolf; anything else is Wolf)");
                        }
                    }
                }
                const json* skin = r.Get("SkinID", true);
                if (skin && ReadInt(r.file, *skin, r.At("SkinID"), row.SkinID)) {
                    const auto low =
                        static_cast<std::uint8_t>(static_cast<std::uint32_t>(row.SkinID));
                    if (low > static_cast<std::uint8_t>(SkinType::Ball)) {
                        r.file.Error(
                            r.At("SkinID"),
                            std::to_string(row.SkinID) +
                                " is no projectile skin: its low 8 bits must be 0 (None), "
                                "1 (Egg), 2 (Stone), 3 (FireBall), 4 (Energy) or 5 (Ball)");
                    } else if (row.SkinID < 0 || row.SkinID > 255) {
                        r.file.Warning(r.At("SkinID"),
                                       std::to_string(row.SkinID) + " imports as " +
                                           std::to_string(low) + " (" +
                                           std::string(ToString(static_cast<SkinType>(low))) +
                                           "): only the low 8 bits count");
                    }
                }
                r.Text("Sprite", row.Sprite, false);
                ReadStats(r, row.Hp, row.GoldReward, row.UnitAttack, row.RopeAttack, row.BarAttack,
                          row.RandomFireRate);
            });
            ((*table).*rows).push_back(std::move(row));
        });
        return table;
    }
};

AssetLoader::AssetLoader(const AssetSource& source, DataReport& report)
    : impl_(std::make_unique<Impl>(source, report)) {}

AssetLoader::~AssetLoader() = default;

std::shared_ptr<GameData> AssetLoader::LoadGameData() {
    AnyAsset asset = impl_->Load(kRootName, One(Kind::GameData), nullptr, "");
    if (auto* p = std::get_if<std::shared_ptr<GameData>>(&asset)) return *p;
    // Say why when the file itself was fine but of another type.
    std::string file, error;
    AssetFileForName(kRootName, file, error);
    const auto it = impl_->entries.find(file);
    if (it != impl_->entries.end() && it->second.kind && *it->second.kind != Kind::GameData) {
        impl_->report.Error(it->second.info.file, "/type",
                            "the root asset must be a GameData, found " + it->second.info.type);
    }
    return nullptr;
}

std::shared_ptr<LevelData> AssetLoader::LoadLevelData(std::string_view name) {
    AnyAsset asset = impl_->Load(name, AnyKind(), nullptr, "");
    if (auto* p = std::get_if<std::shared_ptr<LevelData>>(&asset)) return *p;
    return nullptr;
}

std::shared_ptr<ArmyData> AssetLoader::LoadArmyData(std::string_view name) {
    AnyAsset asset = impl_->Load(name, AnyKind(), nullptr, "");
    if (auto* p = std::get_if<std::shared_ptr<ArmyData>>(&asset)) return *p;
    return nullptr;
}

void AssetLoader::LoadUnreferenced() {
    std::set<std::string> reached;
    for (const auto& [file, entry] : impl_->entries) reached.insert(file);
    const std::vector<std::string> files = impl_->source.JsonFiles();
    for (const std::string& file : files) {
        if (reached.count(file) || impl_->outside.count(file)) continue;
        const std::string name = AssetNameForFile(file);
        std::string checked, error;
        if (!AssetFileForName(name, checked, error) || checked != file) {
            impl_->report.Warning(impl_->source.DisplayPath(file), "",
                                  "cannot be used as an asset: " + error);
            continue;
        }
        if (!impl_->entries.count(file)) impl_->Load(name, AnyKind(), nullptr, "");
    }
    if (reached.empty()) return;  // nothing loaded before: no "refers to" to speak of
    for (const std::string& file : files) {
        if (reached.count(file)) continue;
        const auto it = impl_->entries.find(file);
        if (it == impl_->entries.end()) continue;
        impl_->report.Warning(it->second.info.file, "",
                              "nothing refers to this asset, so the game never uses it");
    }
}

const AssetInfo* AssetLoader::InfoByName(std::string_view name) const {
    std::string file, error;
    if (!AssetFileForName(name, file, error)) return nullptr;
    const auto it = impl_->entries.find(file);
    return it == impl_->entries.end() ? nullptr : &it->second.info;
}

const AssetInfo* AssetLoader::Info(const void* asset) const {
    const auto it = impl_->byAddress.find(asset);
    return it == impl_->byAddress.end() ? nullptr : it->second;
}

std::string AssetLoader::TypeOf(std::string_view name) const {
    std::string file, error;
    if (!AssetFileForName(name, file, error)) return {};
    if (const auto it = impl_->entries.find(file); it != impl_->entries.end()) {
        return it->second.info.type;
    }
    const AssetSource::ReadResult read = impl_->source.Read(file);
    if (read.status != AssetSource::Status::Ok) return {};
    // Only the type is wanted here; the file's faults are reported when it is loaded.
    DataReport quiet;
    AssetInfo info;
    FileReader f(quiet, info);
    json doc;
    if (!impl_->ParseDocument(f, read.text, doc) || !doc.is_object()) return {};
    const auto it = doc.find("type");
    if (it == doc.end() || !it->is_string()) return {};
    return KindFromName(it->get_ref<const std::string&>()) ? it->get<std::string>() : std::string{};
}
