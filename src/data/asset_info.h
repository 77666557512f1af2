#pragma once
// What the loader knows of one asset file: its name, how messages show it, its type, and where
// its errors were, so that later checks skip only what those errors make unreliable.

#include <string>
#include <string_view>
#include <vector>

struct AssetInfo {
    std::string name;  // "levels/Level01"
    std::string file;  // as messages show it
    std::string type;  // "LevelData"; empty when the file never said
    std::vector<std::string> errorPointers;
    std::vector<std::string> references;  // the asset names it refers to, in file order

    // No error anywhere in the file.
    bool Clean() const { return errorPointers.empty(); }
    // No error at this JSON pointer, below it or on anything enclosing it.
    bool CleanAt(std::string_view pointer) const;
    // No error at this JSON pointer or on anything enclosing it; errors below are allowed.
    bool CleanOn(std::string_view pointer) const;
};
