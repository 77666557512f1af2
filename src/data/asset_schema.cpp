/*
 * Builds a JSON Schema for an asset type by running its reader against a recorder instead of a
 * real file, and handles the "$schema" member that links a file to its schema. AssetTypeSchema
 * sets up the describing reader, lets ReadAssetFields walk the fields and wraps what was recorded.
 * The remaining functions work on names and text alone and share no state.
 */
#include "data/asset_schema.h"

#include <algorithm>

#include "data/asset_reader.h"

namespace {

// A describing reader resolves no reference: it only records that one is written there.
class NoReferences final : public AssetRefs {
public:
    AnyAsset Load(std::string_view, const Expect&, FileReader*, const std::string&) override {
        return {};
    }
};

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string SchemaFileName(std::string_view type) {
    return std::string(type) + ".schema.json";
}

bool IsSchemaFile(std::string_view file) {
    return EndsWith(file, ".schema.json");
}

std::string SchemaReference(std::string_view file, std::string_view type) {
    std::string up;
    // One step up per folder in the path: "GameData.json" gives "schemas/GameData.schema.json",
    // and "a/b/C.json" starts with "../../".
    for (char c : file)
        if (c == '/') up += "../";
    return up + std::string(kSchemaFolder) + "/" + SchemaFileName(type);
}

nlohmann::ordered_json AssetTypeSchema(std::string_view type) {
    const AssetType* t = FindAssetType(type);
    // An unknown type becomes a JSON null, not an empty object.
    if (!t) return nullptr;
    DataReport ignored;
    AssetInfo info;
    FileReader f(ignored, info);
    SchemaRecorder recorder;
    // Must come before the fields are read: Ref looks at Describing() first and, when it is set,
    // records the reference and returns without loading.
    f.DescribeInto(&recorder);
    NoReferences refs;
    Fields o(f, DescribedValue(), "", Expect::One(t->name).description);
    ReadAssetFields(o, *t, refs);
    json schema = json::object();
    schema["$schema"] = "http://json-schema.org/draft-07/schema#";
    schema["title"] = std::string(t->name);
    schema["description"] = "A Rope Rumble asset file of the type " + std::string(t->name) +
                            " (checked in full by `roperumble data validate`)";
    // Recorded members follow the title and description, since ordered_json keeps the order of
    // insertion.
    for (auto it = recorder.Schema().begin(); it != recorder.Schema().end(); ++it)
        schema[it.key()] = it.value();
    return schema;
}

// Works on the raw text so that the rest stays byte for byte the same. Whatever departs from the
// expected layout, such as "$schema" not being the first member, returns the text whole.
std::string WithoutSchemaMember(std::string_view text) {
    // The layout the data tools write: `{`, then `"$schema": "...",` on a line of its own.
    const auto open = text.find_first_not_of(" \t\r\n");
    if (open == std::string_view::npos || text[open] != '{') return std::string(text);
    const auto key = text.find_first_not_of(" \t\r\n", open + 1);
    constexpr std::string_view kKey = "\"$schema\"";
    if (key == std::string_view::npos || text.substr(key, kKey.size()) != kKey)
        return std::string(text);
    auto at = text.find_first_not_of(" \t", key + kKey.size());
    if (at == std::string_view::npos || text[at] != ':') return std::string(text);
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string_view::npos || text[at] != '"') return std::string(text);
    // A backslash skips two characters, so an escaped quote does not end the string. That step can
    // pass the end of the text, hence the >= in the next test.
    auto end = at + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) return std::string(text);
    auto comma = text.find_first_not_of(" \t", end + 1);
    if (comma == std::string_view::npos || text[comma] != ',') return std::string(text);
    // Drop the member with its comma and the line break and indent before the next member.
    const auto next = text.find_first_not_of(" \t\r\n", comma + 1);
    if (next == std::string_view::npos) return std::string(text);
    // The indent before the removed key now serves the next member: `{`, newline, two spaces, then
    // "type" directly.
    return std::string(text.substr(0, key)) + std::string(text.substr(next));
}
