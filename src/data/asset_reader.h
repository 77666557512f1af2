#pragma once
// What an asset type's reader works with: the loaded asset as the loader keeps it, the types a
// reference accepts, and the loader's side of references (an asset name read from the file
// becomes the shared object of that asset). For the asset readers only: it brings in
// nlohmann-json.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/json_reader.h"

// One loaded asset of any type. The stored pointer is of the exact type the reader made, so it
// is handed out only as that type.
class AnyAsset {
public:
    AnyAsset() = default;
    template <class T>
    AnyAsset(std::shared_ptr<T> asset)  // NOLINT: every reader returns its own type
        : object_(std::move(asset)), type_(typeid(T)) {}

    template <class T>
    std::shared_ptr<T> As() const {
        return type_ == typeid(T) ? std::static_pointer_cast<T>(object_) : nullptr;
    }
    const void* Address() const { return object_.get(); }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
};

// The types a reference accepts, by the type names written in the files.
struct Expect {
    std::vector<std::string_view> types;
    std::string description;  // "a LevelData"

    bool Accepts(std::string_view type) const;
    // Exactly this type, described as "a MapData" or "an ArmyDatabase".
    static Expect One(std::string_view type);
    // Any asset type at all.
    static Expect Any();
};

// The loader's side of references.
class AssetRefs {
public:
    // The asset of `name`, loaded once and shared. `referrer`/`ptr` is where the reference was
    // written (null for an asset asked for directly); problems of the reference itself are
    // reported there. Empty when it cannot be had.
    virtual AnyAsset Load(std::string_view name, const Expect& expect, FileReader* referrer,
                          const std::string& ptr) = 0;

protected:
    ~AssetRefs() = default;
};

// A reference value: an asset name, or null. Need::Required makes null an error.
template <class T>
std::shared_ptr<T> Ref(AssetRefs& refs, FileReader& f, const json& v, const std::string& ptr,
                       const Expect& expect, Need need) {
    if (SchemaRecorder* d = f.Describing()) {
        d->Value(ptr, {{"type", need == Need::Required ? json("string") : json({"string", "null"})},
                       {"description", "the asset name of " + expect.description}});
        return nullptr;
    }
    if (v.is_null()) {
        if (need == Need::Required) {
            f.Error(ptr, "must name " + expect.description + ", found null");
        }
        return nullptr;
    }
    if (!v.is_string()) {
        f.Error(ptr,
                "expected the name of " + expect.description + " (a text), found " + Describe(v));
        return nullptr;
    }
    return refs.Load(v.get_ref<const std::string&>(), expect, &f, ptr).As<T>();
}

// A reference field: Need::Required means it must be there and name an asset; Need::Optional
// lets it be left out or null.
template <class T>
std::shared_ptr<T> RefField(AssetRefs& refs, Fields& o, std::string_view key, const Expect& expect,
                            Need need) {
    const json* v = o.Get(key, need);
    if (!v) return nullptr;
    return Ref<T>(refs, o.file, *v, o.At(key), expect, need);
}

// Reads one asset file's top object (its "type" already asked for) into the asset.
using AssetReadFn = AnyAsset (*)(Fields& o, AssetRefs& refs);

struct AssetType {
    std::string_view name;  // as the files write it in "type"
    AssetReadFn read;
};

// Every asset type, in the order messages list them.
const std::vector<AssetType>& AssetTypes();
// An asset file's top object as every asset type has it: its "type" (already known to be
// this type), an optional "$schema" naming the file's JSON Schema for editors (the game
// ignores it), then the type's own fields; whatever else is there is an unknown field.
AnyAsset ReadAssetFields(Fields& o, const AssetType& type, AssetRefs& refs);
const AssetType* FindAssetType(std::string_view name);
