#pragma once
// The JSON Schema of every asset type, for editors that complete and check the fields as the
// designers type. Each one is made by running the type's own reader in its describing mode
// (json_reader.h): the fields it asks for, which it requires, and the kind of value each takes
// come from the code that reads the files, so a schema can never list a field the game does
// not read or miss one it does. The rules that span fields or files stay with `data validate`.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

// The folder inside the asset folder that holds the schemas; nothing in it is an asset.
inline constexpr std::string_view kSchemaFolder = "schemas";

// "LevelData" -> "LevelData.schema.json".
std::string SchemaFileName(std::string_view type);
// A schema's file, which the asset loader never reads as an asset.
bool IsSchemaFile(std::string_view file);
// What an asset file at `file` ("levels/Level03.json") writes as its "$schema" to name its
// type's schema in the asset folder's schema folder: "../schemas/LevelData.schema.json".
std::string SchemaReference(std::string_view file, std::string_view type);

// The schema of an asset type by the name its files give in "type"; null for an unknown type.
nlohmann::ordered_json AssetTypeSchema(std::string_view type);

// An asset file's text without its leading "$schema" member, as a file from before the
// schemas was: naming a schema changes nothing the game plays. Any other text is returned as
// it is.
std::string WithoutSchemaMember(std::string_view text);
