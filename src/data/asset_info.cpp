#include "data/asset_info.h"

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
