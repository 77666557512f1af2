/*
 * Reads a formation layout from JSON into a MapData and checks it on the way. ReadMapData walks
 * the root list and hands each entry to ReadSlot, which calls itself for the slots nested below.
 * One key map is passed through the whole walk, so a key used twice is noticed even in two distant
 * branches. Problems are reported at JSON pointers while reading goes on, and the layout's shape
 * is checked last, when the tree is complete.
 */
#include <optional>
#include <unordered_map>

#include "data/asset_readers.h"
#include "data/layout_shape.h"
#include "data/map_data.h"

namespace {

// Every unit slot's key, to the pointer of the first unit slot with it.
using UnitKeys = std::unordered_map<float, std::string>;

// True when the slot is known to be a unit slot or a plank slot.
bool ReadSlot(FileReader& f, const json& v, const std::string& ptr, SlotInfo& slot,
              UnitKeys& unitKeys) {
    // Kept apart from slot.HasUnit, whose default false would pass for a plank slot when the flag
    // could not be read.
    bool hasUnitRead = false;
    WithObject(f, v, ptr, "a slot (SlotInfo)", [&](Fields& s) {
        hasUnitRead = s.Bool("HasUnit", slot.HasUnit);
        // Only a slot known to be a unit slot must have a key, since its unit record is found by
        // it.
        const json* id =
            s.Get("slotID", hasUnitRead && slot.HasUnit ? Need::Required : Need::Optional);
        const bool idRead = id && ReadFloat(f, *id, s.At("slotID"), slot.slotID);
        s.Bool("HasRope", slot.HasRope, Need::Optional);
        s.Bool("HasBar", slot.HasBar, Need::Optional);
        s.Float("Mass", slot.Mass, Need::Optional);
        for (const auto& [key, row] :
             {std::pair{"ropeLevel", &slot.ropeLevel}, std::pair{"barLevel", &slot.barLevel}})
            s.IntAtLeast(key, *row, 1, "rows are counted from 1", Need::Optional);
        if (hasUnitRead && slot.HasUnit && idRead) {
            // emplace keeps the pointer already stored, so a third slot with the same key is also
            // reported against the first one.
            const auto [first, isFirst] = unitKeys.emplace(slot.slotID, ptr);
            if (!isFirst) {
                // The builder finds each unit slot's record by key, the last match winning.
                f.Warning(s.At("slotID"),
                          Describe(*id) + " is also the key of the unit slot at " + first->second +
                              ": both units spawn with the kind and mass of the last unit "
                              "record with this key");
            }
        }
        const std::string subPtr = s.At("slotInfos");
        ForEachEntry(s, "slotInfos", Need::Optional, [&](const json& sub, const std::string& p) {
            SlotInfo child;
            ReadSlot(f, sub, p, child, unitKeys);
            // Added even when the child had errors, so that positions still tell the left end (0)
            // from the right (1).
            slot.slotInfos.push_back(std::move(child));
        });
        if (hasUnitRead && slot.HasUnit && !slot.slotInfos.empty()) {
            f.Warning(subPtr, "a unit slot's sub-slots are ignored: nothing hangs from a unit");
        } else if (hasUnitRead && !slot.HasUnit && slot.slotInfos.size() > 2) {
            // Entry 2 is the first one too many; a plank with five sub-slots gets this single
            // error, at its entry 2.
            f.Error(JsonPointerChild(subPtr, 2),
                    "a plank holds at most two sub-slots (entry 0 on its left end, entry 1 on "
                    "its right); this one would take over the right end");
        }
    });
    return hasUnitRead;
}

}  // namespace

AnyAsset ReadMapData(Fields& o, AssetRefs&) {
    auto map = std::make_shared<MapData>();
    UnitKeys unitKeys;
    std::optional<std::string> firstRootPlank;
    ForEachEntry(o, "slotInfos", Need::Required, [&](const json& v, const std::string& ptr) {
        SlotInfo slot;
        const bool read = ReadSlot(o.file, v, ptr, slot, unitKeys);
        // A slot whose kind could not be read matches neither branch, so it gets no misleading
        // second error here.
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
                // Set once and then left alone: a third root plank slot is also reported against
                // the first.
                firstRootPlank = ptr;
            }
        }
        map->slotInfos.push_back(std::move(slot));
    });
    // On what was read: a slot whose kind could not be told is left out of the shape.
    if (o.file.Info().CleanAt("/slotInfos")) CheckLayoutShape(o.file, *map);
    return map;
}
