/*
 * Holds loaded game data to the rules that need more than one file and reports each breach with a
 * file and a JSON pointer. LoadGameDataChecked loads the root, hands it to a Validator, and then
 * lets the same loader go through the rest of the folder, so all messages gather in one report. A
 * Validator checks the play order, then each distinct level, then each distinct kind asset. Before
 * comparing fields it asks the assets' AssetInfo whether they read cleanly and skips the rule if
 * not. Stat lists come last, so levels are measured against the rows the file has even when
 * CheckImported then replaces those rows in memory.
 */
#include "data/data_validator.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/army_database.h"
#include "data/asset_loader.h"
#include "data/asset_source.h"
#include "data/game_data.h"
#include "data/json_text.h"
#include "data/raw_bar_data.h"
#include "data/raw_rope_data.h"

namespace {

// One unit slot taken out of the layout tree: the key that records are matched by, and the place a
// message can point to once the nesting is gone.
struct UnitSlot {
    float slotID;
    std::string pointer;  // in the layout's file
};

// The unit slots in the order the builder spawns them: depth first, sub-slot 0 first, a
// subtree before its next sibling; a unit slot's own sub-slots are never visited.
void CollectUnitSlots(const std::vector<SlotInfo>& slots, const std::string& base,
                      std::vector<UnitSlot>& out) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Pointers grow with the nesting: from an empty base, slot 2 is /slotInfos/2 and its first
        // sub-slot is /slotInfos/2/slotInfos/0.
        const std::string ptr = JsonPointerChild(JsonPointerChild(base, "slotInfos"), i);
        if (slots[i].HasUnit) {
            out.push_back({slots[i].slotID, ptr});
        } else {
            CollectUnitSlots(slots[i].slotInfos, ptr, out);
        }
    }
}

// Comma-separated keys for the spawn order message, in the order given; an empty list becomes
// "none" so that the sentence still reads.
std::string ListOf(const std::vector<float>& ids) {
    std::string out;
    for (float id : ids) {
        if (!out.empty()) out += ", ";
        out += FloatText(id);
    }
    return out.empty() ? "none" : out;
}

// Serves a single Run: it keeps references to the caller's data, loader and report, which must
// outlive it, and remembers the layouts it has already checked. `imported` may be null when the
// caller doesn't want the list of replaced stat rows.
class Validator {
public:
    Validator(const GameData& data, const AssetLoader& loader, DataReport& report, StaleStats stale,
              std::vector<ImportedInMemory>* imported)
        : data_(data), loader_(loader), report_(report), stale_(stale), imported_(imported) {}

    void Run() {
        CheckPlayOrder();
        // Levels and kind assets are told apart by address, so one that is listed twice is checked
        // once and its faults aren't repeated. Null entries are passed over.
        std::set<const LevelData*> seen;
        for (const auto& level : data_.levelDatas) {
            if (level && seen.insert(level.get()).second) CheckLevel(*level);
        }
        if (data_.armyDatabase && Clean(data_.armyDatabase.get(), "/armyDatabase")) {
            std::set<const ArmyData*> kinds;
            for (const auto& [kind, asset] : data_.armyDatabase->armyDatabase) {
                if (asset && kinds.insert(asset.get()).second) CheckImported(*asset);
            }
        }
    }

private:
    // A null asset has no info, which lets the callers pass optional references without testing
    // them first.
    const AssetInfo* Info(const void* asset) const { return asset ? loader_.Info(asset) : nullptr; }
    // An asset the loader has no info for counts as not clean, so rules that would read it are
    // skipped rather than run on unknown content.
    bool Clean(const void* asset, std::string_view pointer) const {
        const AssetInfo* info = Info(asset);
        return info && info->CleanAt(pointer);
    }
    std::string NameOf(const void* asset) const {
        const AssetInfo* info = Info(asset);
        return info ? info->name : "?";
    }
    // The file has this member, written out (a designers' number left out is not compared).
    bool Written(const AssetInfo& info, std::string_view pointer) const {
        // The parsed document is consulted because the loaded struct can't tell a number the
        // designers wrote from a default left in place.
        const nlohmann::ordered_json* doc = loader_.Document(info.name);
        if (!doc) return false;
        // nlohmann throws on a pointer it can't parse; that counts as "not written", which only
        // makes the caller skip its comparison.
        try {
            return doc->contains(nlohmann::ordered_json::json_pointer(std::string(pointer)));
        } catch (const std::exception&) {
            return false;
        }
    }

    // The level number n plays record n % count: record 0 comes last, as level `count`.
    static std::int32_t PlayNumber(std::size_t record, std::size_t count) {
        // With 5 records, record 3 is level 3 and record 0 is level 5, the inverse of 5 % 5 = 0 in
        // GameData::PlayedAs.
        return static_cast<std::int32_t>(record == 0 ? count : record);
    }

    // Each level once, each where its levelID says it is played.
    void CheckPlayOrder() {
        const AssetInfo* root = Info(&data_);
        // Positions in the list carry the meaning here, so nothing is compared when the list
        // itself had errors.
        if (!root || !root->CleanOn("/levelDatas")) return;
        const std::size_t count = data_.levelDatas.size();
        std::unordered_map<const LevelData*, std::size_t> recordOf;
        std::unordered_map<std::int32_t, std::size_t> recordWithId;
        for (std::size_t i = 0; i < count; ++i) {
            const LevelData* level = data_.levelDatas[i].get();
            const AssetInfo* info = Info(level);
            if (!level || !info) continue;
            const std::string ptr = JsonPointerChild("/levelDatas", i);
            const std::string play = std::to_string(PlayNumber(i, count));
            // emplace keeps the earlier index when the level is already known, so the message can
            // name both the first record and this one.
            const auto [first, isFirst] = recordOf.emplace(level, i);
            if (!isFirst) {
                report_.Error(
                    root->file, ptr,
                    QuoteText(info->name) + " is also record " + std::to_string(first->second) +
                        ": one level would be played " + "twice, as level " +
                        std::to_string(PlayNumber(first->second, count)) + " and " + play);
                // A repeated level has one levelID that can't fit two positions; going on would
                // add a second message for the same mistake.
                continue;
            }
            // A levelID that was left out or failed to read isn't compared, since the struct would
            // then hold a value the file never gave.
            if (!Written(*info, "/levelID") || !info->CleanAt("/levelID")) continue;
            const std::string id = std::to_string(level->levelID);
            // With 5 records, record 0 must have levelID 5 and record 2 levelID 2; a levelID of 0
            // is wrong everywhere.
            if (level->levelID != PlayNumber(i, count)) {
                report_.Error(root->file, ptr,
                              info->name + " has the levelID " + id + " but is played as level " +
                                  play + ": level n plays record n % " + std::to_string(count) +
                                  ", so record 0 is the last level and record n level n");
            }
            // Runs after a mismatch too: if records 3 and 4 both say 3, record 4 is reported for
            // its position and again for sharing the number with record 3.
            const auto [other, isNew] = recordWithId.emplace(level->levelID, i);
            if (!isNew) {
                report_.Error(info->file, "/levelID",
                              id + " is also the levelID of " +
                                  NameOf(data_.levelDatas[other->second].get()) + " (record " +
                                  std::to_string(other->second) + ")");
            }
        }
    }

    // A designers' number beside the file it stands for: a layout's is the number its name
    // ends in (maps/EnemyMap06 is 6).
    void CheckLayoutNumber(const AssetInfo& level, std::string_view field, std::int32_t number,
                           std::string_view mapField, const std::shared_ptr<MapData>& map) {
        // Only a number that is written and read well is compared, and only when the level has a
        // layout to compare it with.
        if (!map || !Written(level, field) || !level.CleanAt(field)) return;
        const std::string name = NameOf(map.get());
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        // A name that doesn't end in digits has no number to disagree with. More than 9 digits are
        // skipped because a tenth could pass 2147483647 and make std::stoi throw; leading zeros
        // are harmless, as "06" parses as 6.
        if (digits == name.size() || name.size() - digits > 9) return;
        const std::int32_t own = std::stoi(name.substr(digits));
        if (own == number) return;
        report_.Error(level.file, std::string(field),
                      std::to_string(number) + " disagrees with " + std::string(mapField) + ", " +
                          name + ", whose number is " + std::to_string(own));
    }

    // The designers' rope or plank identifier beside the row the level picks.
    template <class Row>
    void CheckRowId(const AssetInfo& level, std::string_view idField, std::int32_t id,
                    std::string_view levelField, std::int32_t row, const void* table,
                    const Row* picked, std::string_view listKey, std::string_view idKey,
                    std::int32_t Row::*rowId, std::string_view what) {
        // `picked` is null when the level's row number finds no row, and there is then no
        // identifier to compare; CheckRow is what reports the row number. `rowId` is a pointer to
        // member, so ropes and planks share this code.
        if (!picked || !Written(level, idField) || !level.CleanAt(idField)) return;
        const AssetInfo* tableInfo = Info(table);
        // Rows are numbered from 1 but JSON arrays from 0, so row 3 of rawRopes is at /rawRopes/2.
        const std::string rowPtr = JsonPointerChild(JsonPointerChild("", listKey), row - 1);
        // The row's own identifier must also be written in the table's file, otherwise the level
        // would be compared with a default.
        if (!tableInfo || !tableInfo->CleanAt(rowPtr) ||
            !Written(*tableInfo, JsonPointerChild(rowPtr, idKey)) || picked->*rowId == id)
            return;
        report_.Error(level.file, std::string(idField),
                      std::to_string(id) + " disagrees with " + std::string(levelField.substr(1)) +
                          " " + std::to_string(row) + ": " + std::string(what) + " row " +
                          std::to_string(row) + " of " + tableInfo->name + " has the " +
                          std::string(idKey) + " " + std::to_string(picked->*rowId));
    }

    // Reports a row number beyond the end of a table. The caller passes the row count because each
    // table type names its list differently, and `listPointer` names that list so a table whose
    // rows didn't read cleanly isn't counted.
    template <class Table>
    void CheckRow(const AssetInfo& level, std::string_view field, std::int32_t value,
                  const std::shared_ptr<Table>& table, std::size_t rows, std::string_view what,
                  std::string_view listPointer) {
        if (!table || !level.CleanAt(field) || !Clean(table.get(), listPointer)) return;
        // Row numbers start at 1, and values below 1 are not this rule's concern. Testing them
        // first also keeps a negative number from turning into a huge unsigned one in the cast.
        // With 12 rows, 12 passes and 13 is reported.
        if (value < 1 || static_cast<std::size_t>(value) <= rows) return;
        const std::string ptr(field);
        // An empty table gets its own wording, as a range of "1..0" would tell the designer
        // nothing.
        if (rows == 0) {
            report_.Error(level.file, ptr,
                          std::to_string(value) + " picks a " + std::string(what) + " row, but " +
                              NameOf(table.get()) + " has none");
        } else {
            report_.Error(level.file, ptr,
                          std::to_string(value) + " is outside the " + std::string(what) +
                              " rows 1.." + std::to_string(rows) + " of " + NameOf(table.get()));
        }
    }

    // Layouts whose slot rows were already checked in this run, across all levels and both sides.
    std::unordered_set<const MapData*> rowsChecked_;

    // A plank slot's own strength rows name rows the tables have.
    void CheckSlotRows(const AssetInfo& map, const std::vector<SlotInfo>& slots,
                       const std::string& base) {
        // Walks the same tree as CollectUnitSlots but looks at the other slots: a unit slot is
        // skipped together with everything below it.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string ptr = JsonPointerChild(JsonPointerChild(base, "slotInfos"), i);
            if (slots[i].HasUnit) continue;
            // Only a positive number names a row of the slot's own; 0 and below are not looked up.
            // The size is guarded here because arguments are evaluated before CheckRow can test
            // the table for null.
            if (slots[i].ropeLevel > 0)
                CheckRow(map, JsonPointerChild(ptr, "ropeLevel"), slots[i].ropeLevel,
                         data_.ropeData, data_.ropeData ? data_.ropeData->rawRopes.size() : 0,
                         "rope", "/rawRopes");
            if (slots[i].barLevel > 0)
                CheckRow(map, JsonPointerChild(ptr, "barLevel"), slots[i].barLevel,
                         data_.rawBarData, data_.rawBarData ? data_.rawBarData->rawBars.size() : 0,
                         "plank", "/rawBars");
            CheckSlotRows(map, slots[i].slotInfos, ptr);
        }
    }

    // Applies the level's own row numbers first, then the designers' numbers that repeat what a
    // reference or row already says, then each side's records against its layout. The steps are
    // independent, so one level can yield messages from several of them.
    void CheckLevel(const LevelData& level) {
        const AssetInfo* info = Info(&level);
        if (!info) return;
        CheckRow(*info, "/ropeLevel", level.ropeLevel, data_.ropeData,
                 data_.ropeData ? data_.ropeData->rawRopes.size() : 0, "rope", "/rawRopes");
        CheckRow(*info, "/barLevel", level.barLevel, data_.rawBarData,
                 data_.rawBarData ? data_.rawBarData->rawBars.size() : 0, "plank", "/rawBars");
        CheckLayoutNumber(*info, "/mapPlayID", level.mapPlayID, "mapPlayerData",
                          level.mapPlayerData);
        CheckLayoutNumber(*info, "/mapEnemyID", level.mapEnemyID, "mapEnemyData",
                          level.mapEnemyData);
        // ReadInt leaves its output alone on failure, so an unread ropeLevel would pick a row the
        // file never asked for; the identifier is compared only when the level read well.
        if (data_.ropeData && info->CleanAt("/ropeLevel"))
            CheckRowId(*info, "/ropeID", level.ropeID, "/ropeLevel", level.ropeLevel,
                       data_.ropeData.get(), data_.ropeData->Row(level.ropeLevel), "rawRopes",
                       "RopeID", &RawRope::RopeID, "rope");
        if (data_.rawBarData && info->CleanAt("/barLevel"))
            CheckRowId(*info, "/barID", level.barID, "/barLevel", level.barLevel,
                       data_.rawBarData.get(), data_.rawBarData->Row(level.barLevel), "rawBars",
                       "BarID", &RawBar::BarID, "plank");
        CheckSide(level, *info, TeamType::Player);
        CheckSide(level, *info, TeamType::Enemy);
    }

    // Works in stages, each relying on the one before: record kinds and levels, the layout's
    // slots, the pairing of keys, the order, and last the kinds behind shared keys. From the
    // pairing on, a stage that reports ends the method, so later loops may index slots and records
    // side by side.
    void CheckSide(const LevelData& level, const AssetInfo& info, TeamType team) {
        const bool player = team == TeamType::Player;
        const std::string side = player ? "player's" : "enemy's";
        const std::string mapField = player ? "/mapPlayerData" : "/mapEnemyData";
        const std::string listField = player ? "/UnitPlayerInfos" : "/UnitEnemyInfos";
        const std::vector<UnitInfo>& records = level.UnitInfos(team);

        // Each record is checked as far as its own fields read: a bad level in one record
        // hides neither the kinds of the others nor the order of them all.
        bool keysRead = info.CleanOn(listField);
        if (keysRead) {
            for (std::size_t i = 0; i < records.size(); ++i) {
                const std::string ptr = JsonPointerChild(listField, i);
                // Once one record's slotID is unreadable the flag stays false, since pairing and
                // order need every key; the loop still goes on to check the remaining kinds.
                keysRead =
                    keysRead && info.CleanOn(ptr) && info.CleanAt(JsonPointerChild(ptr, "slotID"));
                if (info.CleanOn(ptr) && info.CleanAt(JsonPointerChild(ptr, "unitID")))
                    CheckKindAndLevel(info, records[i], ptr);
            }
        }

        const std::shared_ptr<MapData>& map = level.MapFor(team);
        // Without a cleanly read layout there is nothing to pair the records with.
        if (!map || !info.CleanAt(mapField) || !Clean(map.get(), "/slotInfos")) return;
        const std::string mapName = NameOf(map.get());
        // A layout shared by several levels is named once.
        if (const AssetInfo* mapInfo = Info(map.get());
            mapInfo && rowsChecked_.insert(map.get()).second)
            CheckSlotRows(*mapInfo, map->slotInfos, "");
        std::vector<UnitSlot> slots;
        CollectUnitSlots(map->slotInfos, "", slots);
        // Tested before looking at keysRead, because this fault lies in the layout alone and holds
        // whatever the records say.
        if (slots.empty()) {
            report_.Error(info.file, mapField,
                          "the " + side + " layout " + mapName +
                              " has no unit slot: that side would have no unit to play with, so "
                              "the match could never end");
            return;
        }
        if (!keysRead) return;

        const auto reportCount = [&] {
            report_.Error(info.file, listField,
                          std::to_string(records.size()) + " unit records for the " +
                              std::to_string(slots.size()) + " unit slots of " + mapName +
                              ": one record per unit slot, in spawn order");
        };
        // Falls to false on any pairing fault, yet the remaining pairing checks still run, so all
        // missing and surplus records are reported together.
        bool matched = true;
        if (records.size() > slots.size()) {
            matched = false;
            reportCount();
        }
        // Keyed by value so that layouts of any size check in linear time (0 and -0 are one
        // key, as they compare equal). Unit slots may share a key (the layout warns of it):
        // each of them then takes the last record with that key.
        std::unordered_map<float, std::size_t> slotsWithKey;
        std::unordered_set<float> recordIds;
        // Counts how many unit slots carry each key, which is the number of records that key may
        // have.
        for (const UnitSlot& slot : slots) ++slotsWithKey[slot.slotID];
        for (const UnitInfo& r : records) recordIds.insert(r.slotID);
        for (const UnitSlot& slot : slots) {
            // Looks from the slots to the records; the loop further down looks the other way.
            // Slots that share a missing key are each reported, with their own place in the
            // layout.
            if (!recordIds.count(slot.slotID)) {
                matched = false;
                report_.Error(info.file, listField,
                              "the unit slot " + FloatText(slot.slotID) + " of " + mapName +
                                  " (at " + slot.pointer + ") has no unit record");
            }
        }
        // Per key, the first record with it and how many there are so far.
        std::unordered_map<float, std::pair<std::size_t, std::size_t>> recordsWithKey;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string ptr = JsonPointerChild(JsonPointerChild(listField, i), "slotID");
            const float id = records[i].slotID;
            const auto slotCount = slotsWithKey.find(id);
            if (slotCount == slotsWithKey.end()) {
                matched = false;
                report_.Error(
                    info.file, ptr,
                    FloatText(id) + " names no unit slot of the " + side + " layout " + mapName);
                // A key with no slot is not counted, so its repeats get this message again and not
                // the one about second records.
                continue;
            }
            // try_emplace leaves an existing entry as it is, so `first` stays the index of the
            // earliest record while `count` grows through the reference.
            auto& [first, count] = recordsWithKey.try_emplace(id, i, 0).first->second;
            // Two slots with key 4 allow two records with key 4; the third brings the count to 3
            // and is reported.
            if (++count > slotCount->second) {
                matched = false;
                report_.Error(info.file, ptr,
                              "a second record for the unit slot " + FloatText(id) +
                                  " (the first is record " + std::to_string(first) +
                                  "): only the last one would count");
            }
        }
        if (!matched) return;
        // Unit slots sharing a key can all have records with fewer records than slots; the
        // units past the last record would get no stats.
        if (records.size() < slots.size()) {
            reportCount();
            return;
        }
        // Every slot has a record of its own: now only the order can be wrong.
        std::vector<float> expected, found;
        bool inOrder = true;
        // Both lists have the same length here: a surplus cleared `matched` and a shortage
        // returned just above, so records[i] exists for each slot.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            expected.push_back(slots[i].slotID);
            found.push_back(records[i].slotID);
            inOrder = inOrder && slots[i].slotID == records[i].slotID;
        }
        if (!inOrder) {
            report_.Error(info.file, listField,
                          "the records are not in spawn order: " + mapName +
                              " spawns the unit slots " + ListOf(expected) + ", the records list " +
                              ListOf(found));
            return;
        }
        // Record i is checked against the kind spawned at position i, which for a shared key
        // is the last record's; a record of another kind leaves that unit without stats.
        std::unordered_map<float, ArmyType> spawned;
        // Later records overwrite earlier ones, leaving the last record's kind for each key.
        for (const UnitInfo& r : records) spawned[r.slotID] = r.unitID;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ArmyType kind = spawned[records[i].slotID];
            // The last record with a key always agrees with itself, so only earlier ones that
            // share its key can be reported. A unitID that failed to read is left to the error it
            // already has.
            if (records[i].unitID == kind ||
                !info.CleanAt(JsonPointerChild(JsonPointerChild(listField, i), "unitID")))
                continue;
            report_.Error(info.file, JsonPointerChild(JsonPointerChild(listField, i), "unitID"),
                          std::string(ToString(records[i].unitID)) +
                              ", but the unit slots with the key " + FloatText(records[i].slotID) +
                              " all spawn the last record's " + std::string(ToString(kind)) +
                              ": the unit in this position would get no stats");
        }
    }

    // Follows one record to its kind's stat rows. It stops at the first broken link, because a
    // missing entry or asset leaves no rows to measure the level against.
    void CheckKindAndLevel(const AssetInfo& info, const UnitInfo& record, const std::string& ptr) {
        if (record.unitID == ArmyType::None || !data_.armyDatabase) return;
        const std::string kind(ToString(record.unitID));
        const std::string entryPtr = JsonPointerChild("/armyDatabase", kind);
        // The entry's own pointer is tested, not the whole database, so a fault in another kind's
        // entry doesn't silence this check.
        if (!Clean(data_.armyDatabase.get(), entryPtr)) return;
        const auto& entries = data_.armyDatabase->armyDatabase;
        const auto it = entries.find(record.unitID);
        if (it == entries.end()) {
            report_.Error(info.file, JsonPointerChild(ptr, "unitID"),
                          kind + " has no entry in " + NameOf(data_.armyDatabase.get()));
            return;
        }
        // Different from the case above: the kind is listed, but its entry holds no asset.
        if (!it->second) {
            report_.Error(info.file, JsonPointerChild(ptr, "unitID"),
                          "the " + kind + " entry of " + NameOf(data_.armyDatabase.get()) +
                              " names no asset");
            return;
        }
        const ArmyData& asset = *it->second;
        // A unitLevel below 1, one that didn't read, or a stat list with errors can't be compared
        // with the row count.
        if (record.unitLevel < 1 || !info.CleanAt(JsonPointerChild(ptr, "unitLevel")) ||
            !Clean(&asset, "/ArmyDatas"))
            return;
        const std::size_t rows = asset.ArmyDatas.size();
        // Unit levels count from 1, so 12 rows serve levels 1 to 12 and level 13 is reported.
        if (static_cast<std::size_t>(record.unitLevel) <= rows) return;
        const std::string level = std::to_string(record.unitLevel);
        report_.Error(info.file, JsonPointerChild(ptr, "unitLevel"),
                      rows == 0 ? level + " picks a " + kind + " stat row, but " + NameOf(&asset) +
                                      " has none"
                                : level + " is outside " + kind + "'s stat rows 1.." +
                                      std::to_string(rows) + " of " + NameOf(&asset));
    }

    // A stat list that is not what the import makes of its raw table was edited by hand or
    // not imported since the raw table changed.
    void CheckImported(ArmyData& asset) {
        // Both the stat file and its raw table must be entirely clean, since a value that failed
        // to read on either side would look like a stale import.
        const AssetInfo* info = Info(&asset);
        if (!info || !info->Clean()) return;
        const AssetInfo* raw = Info(asset.RawTable());
        if (!raw || !raw->Clean()) return;
        // No result means there are no imported rows to compare with, which is not reported here.
        const std::optional<std::vector<ArmyConfigData>> imported = asset.ImportRows();
        if (!imported) return;
        if (*imported == asset.ArmyDatas) return;
        std::string detail;
        std::string pointer = "/ArmyDatas";
        if (imported->size() != asset.ArmyDatas.size()) {
            detail = std::to_string(asset.ArmyDatas.size()) + " rows, the import makes " +
                     std::to_string(imported->size());
        } else {
            // The search needs no bound: the lists are equally long and known to be unequal, so a
            // differing row is met before the end.
            std::size_t i = 0;
            while ((*imported)[i] == asset.ArmyDatas[i]) ++i;
            // Counted as the file counts them: the first row is unit level 1.
            detail = "row " + std::to_string(i + 1) + " (unit level " + std::to_string(i + 1) +
                     ", LevelID " + std::to_string(asset.ArmyDatas[i].LevelID) +
                     ") differs from the raw table";
            // The pointer counts from 0 while the text counts from 1: row 13 is at /ArmyDatas/12.
            pointer = JsonPointerChild(pointer, i);
        }
        // The warning is given in both modes, because the file on disk stays out of date even when
        // the game plays the imported rows.
        report_.Warning(info->file, pointer,
                        "not what the import makes of the raw table (" + detail +
                            "): run `roperumble data import`");
        if (stale_ != StaleStats::PlayTheImport) return;
        // Changes the loaded asset itself, so everyone who shares it sees the new rows. This works
        // although the Validator holds a const GameData, because the shared pointers inside still
        // lead to mutable assets.
        asset.ArmyDatas = *imported;
        if (imported_) imported_->push_back({info->file, raw->name, detail});
    }

    const GameData& data_;
    const AssetLoader& loader_;
    DataReport& report_;
    StaleStats stale_;
    std::vector<ImportedInMemory>* imported_;
};

}  // namespace

void ValidateGameData(const GameData& data, const AssetLoader& loader, DataReport& report,
                      StaleStats stale, std::vector<ImportedInMemory>* imported) {
    Validator(data, loader, report, stale, imported).Run();
}

GameDataLoad LoadGameDataChecked(const AssetSource& source, StaleStats stale) {
    GameDataLoad out;
    // The loader writes into out.report, which is why `out` is declared first and the validator is
    // given the same report.
    AssetLoader loader(source, out.report);
    out.gameData = loader.LoadGameData();
    // A root that failed to load has nothing to validate; the loader's messages then stand alone.
    if (out.gameData) ValidateGameData(*out.gameData, loader, out.report, stale, &out.imported);
    const std::vector<std::string> files = source.JsonFiles();
    // The name is looked up in the folder's listing first, so a folder without this file leaves
    // the pooler null instead of being asked to load it.
    if (std::find(files.begin(), files.end(), "ObjectPooler.json") != files.end())
        out.pooler = loader.LoadObjectPooler("ObjectPooler");
    // A root that did not load refers to nothing, so no file can be called unused: each is
    // checked for its own rules, as in a folder without a GameData.json.
    if (out.gameData) {
        loader.LoadUnreferenced();
    } else {
        loader.LoadAll();
    }
    return out;
}
