// Reads the object spawner's asset ("ObjectPooler"): template names, lists indexed by their
// enumeration (entry 0, None, is written as null or "").

#include "data/asset_readers.h"
#include "data/object_pooler_data.h"

namespace {

// Appends exactly one string per entry, even for null or a wrong type, because an entry's position
// is its enumeration value: [null, "A", 5, "B"] reports the 5 and still leaves "B" at index 3.
void Names(Fields& o, std::string_view key, std::vector<std::string>& out) {
    ForEachEntry(o, key, Need::Optional, [&](const json& e, const std::string& ptr) {
        // While the schema is being described, the entry only records which types it may have, and
        // `out` stays untouched.
        if (SchemaRecorder* d = o.file.Describing()) {
            d->Value(ptr, {{"type", {"string", "null"}}, {"description", "a template name"}});
        } else if (e.is_null()) {
            out.emplace_back();
        } else if (e.is_string()) {
            out.push_back(e.get<std::string>());
        } else {
            o.file.Error(ptr, "expected a template name (a text) or null, found " + Describe(e));
            out.emplace_back();
        }
    });
}

}  // namespace

// The three lists are optional, and one left out of the asset stays empty.
AnyAsset ReadObjectPooler(Fields& o, AssetRefs&) {
    auto pooler = std::make_shared<ObjectPoolerData>();
    Names(o, "armyList", pooler->armyList);
    Names(o, "EffectList", pooler->EffectList);
    Names(o, "Bullets", pooler->Bullets);
    o.Text("Bar", pooler->Bar);
    o.Text("Vine", pooler->Vine);
    o.Text("fakeShpere", pooler->fakeShpere);
    return pooler;
}
