/*
 * Fills a GameConfiguration from its JSON object, running both pose lists through one loop so that
 * they get the same checks; faults go to the report and the object is returned regardless.
 */
#include <tuple>

#include "data/asset_readers.h"
#include "data/game_configuration.h"

AnyAsset ReadGameConfiguration(Fields& o, AssetRefs&) {
    auto config = std::make_shared<GameConfiguration>();
    o.Int("goldBonus", config->goldBonus, Need::Optional);
    for (const auto& entry : {std::tuple{"listLaughBlend", &config->listLaughBlend, "laugh"},
                              std::tuple{"listWinBlend", &config->listWinBlend, "win"}}) {
        const char* const key = std::get<0>(entry);  // lambdas capture plain variables
        auto* const list = std::get<1>(entry);
        const char* const pose = std::get<2>(entry);
        const json* v = o.Get(key, Need::Required);
        if (v && v->is_array() && v->empty()) {
            o.file.Error(o.At(key), std::string("no blend values: every unit draws its ") + pose +
                                        " pose from this list, so it needs at least one");
        }
        // Optional here because the Get above has already reported a missing list; Required would
        // report it twice.
        ForEachEntry(o, key, Need::Optional, [&](const json& e, const std::string& ptr) {
            float value = 0;
            ReadFloat(o.file, e, ptr, value);
            // An entry that is no number is reported and kept as 0, so list positions still match
            // the file.
            list->push_back(value);
        });
    }
    return config;
}
