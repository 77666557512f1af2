// Broken designer data: every kind of fault is named once, by file and JSON pointer, without a
// crash and without a trail of follow-on errors; and a load reports every independent fault.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data_validator.h"
#include "data_fixture.h"

namespace {

using namespace DataTest;
using Texts = std::map<std::string, std::string>;

// Puts faults into a small valid asset set and checks the lines the loader reports. A case edits
// the parsed JSON, the raw text, or both; LoadEdited applies them in that order to a new copy of
// the fixture and loads the result from memory, so cases share no data. The table in Cases drives
// the error test, while smaller tables inside their tests cover the root asset and the warnings.
// The later tests put several faults into one set. Expected texts quote rows, keys and counts of
// the fixture, so a change to the fixture can alter what many cases must expect.
struct Case {
    const char* name;
    // Gets the fixture as parsed documents by file name; an empty edit leaves the fault to
    // editText.
    std::function<void(Files&)> edit;
    std::string expected;    // the start of the error line that must be reported
    // Above 1 where one edit makes several faults, or breaks something used in several places.
    // Moving a record to slot 5 gives 2: slot 5 does not exist, and slot 2 is left without a
    // record. A player layout without unit slots also gives 2, one for each level that plays it.
    std::size_t errors = 1;  // how many errors in all: no follow-on errors from the one fault
    // For faults that a parsed document cannot hold, such as cut-off text or one key written twice
    // in an object. Null means the JSON edit is enough.
    std::function<void(Texts&)> editText = nullptr;
};

// The enemy layout's last unit slot takes the key of the one before it.
void ShareEnemyKey(Files& f) {
    // The path runs from the root plank to its second sub-slot and to that plank's second unit.
    // The unit keys change from 1, 2, 3 to 1, 2, 2 while the level records still name slot 3, so
    // callers must adjust the records of both levels too.
    f["maps/E.json"]["slotInfos"][0]["slotInfos"][1]["slotInfos"][1]["slotID"] = 2;
}

// Carries a case from the fixture to its report. The fixture is built anew on each call, so an
// edit may erase or replace whole files without touching the next case.
GameDataLoad LoadEdited(const std::function<void(Files&)>& edit,
                        const std::function<void(Texts&)>& editText) {
    Files files = ValidFiles();
    edit(files);
    // Writes the documents out as text, the form in which the loader reads them.
    MemoryAssetSource source = SourceOf(files);
    // Has to follow SourceOf, which produces the text to be edited. Calling an empty std::function
    // throws, hence the check.
    if (editText) editText(source.files);
    return LoadGameDataChecked(source);
}

// Lists inside lists: a depth of 3 gives [[[]]]. The brackets balance, so the case with 500 of
// them fails by its depth and not by its syntax.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// One entry for each fault, with the edit that causes it and the line it must produce. A new check
// in the validator gets its case here.
const std::vector<Case>& Cases() {
    // Built at the first call and kept, so the returned reference stays valid. The expected texts
    // are prefixes and may stop early: the deep-nesting case ends at /x/0/0/0 and leaves the exact
    // depth limit open. JSON pointers count from 0 but table rows from 1, so /UnitEnemyInfos/0 is
    // the first record while ropeLevel 1 is the first rope row.
    static const std::vector<Case> cases{
        {"truncated root", [](Files&) {}, "GameData.json: /: not valid JSON: parse error", 1,
         [](Texts& t) { t["GameData.json"].resize(t["GameData.json"].size() / 2); }},
        {"truncated level", [](Files&) {}, "levels/L1.json: /: not valid JSON", 1,
         [](Texts& t) { t["levels/L1.json"].resize(40); }},
        {"empty file", [](Files&) {}, "maps/E.json: /: not valid JSON", 1,
         [](Texts& t) { t["maps/E.json"].clear(); }},
        {"enemy scale of nothing", [](Files& f) { f["levels/L1.json"]["enemyStatScale"] = 0; },
         "levels/L1.json: /enemyStatScale: 0 is outside 0.1..10"},
        {"enemy scale of a typo", [](Files& f) { f["levels/L1.json"]["enemyStatScale"] = 25; },
         "levels/L1.json: /enemyStatScale: 25 is outside 0.1..10"},
        {"hard scale of a typo", [](Files& f) { f["levels/L1.json"]["hardEnemyStatScale"] = 25; },
         "levels/L1.json: /hardEnemyStatScale: 25 is outside 0.1..10"},
        {"easy scale as text", [](Files& f) { f["levels/L1.json"]["easyEnemyStatScale"] = "1"; },
         "levels/L1.json: /easyEnemyStatScale: expected a number"},
        {"plank slot's rope row beyond the table",
         [](Files& f) { f["maps/E.json"]["slotInfos"][0]["ropeLevel"] = 9; },
         "maps/E.json: /slotInfos/0/ropeLevel: 9 is outside the rope rows 1..2"},
        {"plank slot's plank row below 1",
         [](Files& f) { f["maps/E.json"]["slotInfos"][0]["slotInfos"][1]["barLevel"] = 0; },
         "maps/E.json: /slotInfos/0/slotInfos/1/barLevel: 0 is below 1"},
        {"text for a number", [](Files& f) { f["levels/L1.json"]["ropeLevel"] = "2"; },
         "levels/L1.json: /ropeLevel: expected a whole number, found \"2\""},
        {"fraction for a whole number", [](Files& f) { f["levels/L1.json"]["barLevel"] = 1.5; },
         "levels/L1.json: /barLevel: expected a whole number, found 1.5"},
        {"number beyond int32", [](Files& f) { f["levels/L1.json"]["levelID"] = 3000000000LL; },
         "levels/L1.json: /levelID: expected a whole number from -2147483648 to 2147483647, "
         "found 3000000000"},
        {"number beyond float",
         [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"][0]["Mass"] = 1e39; },
         "levels/L1.json: /UnitEnemyInfos/0/Mass: expected a number a 32-bit float can hold"},
        {"unit heavier than a formation carries",
         [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"][0]["Mass"] = 1e38; },
         "levels/L1.json: /UnitEnemyInfos/0/Mass: 1e+38 kg is outside 0..100 kg, the unit "
         "masses a formation can carry"},
        {"object for a list",
         [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"] = json::object(); },
         "levels/L1.json: /UnitPlayerInfos: expected a list, found an object"},
        {"missing field",
         [](Files& f) { f["supports/RawRopeData.json"]["rawRopes"][0].erase("Hp"); },
         "supports/RawRopeData.json: /rawRopes/0/Hp: required field of a rope row (RawRope) is "
         "missing"},
        {"unknown field", [](Files& f) { f["armies/RawKongData.json"]["rawKongs"][0]["hp"] = 3; },
         "armies/RawKongData.json: /rawKongs/0/hp: unknown field of a raw row (RawKong); did you "
         "mean \"Hp\"?"},
        {"field written twice", [](Files&) {},
         "levels/L1.json: /ropeLevel: field written twice in one object", 1,
         [](Texts& t) { t["levels/L1.json"].insert(1, "\"ropeLevel\": 1,"); }},
        {"field written twice in a list entry", [](Files&) {},
         "levels/L1.json: /UnitEnemyInfos/1/Mass: field written twice in one object", 1,
         [](Texts& t) {
             // A reference, so the insertion below changes the source's text and not a copy.
             std::string& text = t["levels/L1.json"];
             // Starts the search at the enemy list, since other objects may stand before it in the
             // text.
             const std::size_t list = text.find("\"UnitEnemyInfos\"");
             // The inner search finds the brace that opens record 0, the outer one the next brace
             // after it. That is record 1 as long as a record holds no object of its own.
             const std::size_t second = text.find('{', text.find('{', list) + 1);
             // Goes in right behind the brace, ahead of the Mass the record already has, so the
             // key stands twice in record 1. An edit of the parsed JSON would only replace the
             // value.
             text.insert(second + 1, "\"Mass\": 2,");
         }},
        {"nesting too deep", [](Files&) {}, "levels/L1.json: /x/0/0/0", 1,
         [](Texts& t) { t["levels/L1.json"].insert(1, "\"x\": " + Nested(500) + ","); }},
        {"unknown enum name",
         [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"][0]["unitID"] = "Kongg"; },
         "levels/L1.json: /UnitEnemyInfos/0/unitID: expected a unit kind (Chicken, Kong, "
         "Godzila, Darkvander or Wolf), found \"Kongg\""},
        {"kind None",
         [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"][0]["unitID"] = "None"; },
         "levels/L1.json: /UnitPlayerInfos/0/unitID: expected a unit kind (Chicken, Kong, "
         "Godzila, Darkvander or Wolf), found \"None\""},
        {"no type", [](Files& f) { f["maps/E.json"].erase("type"); },
         "maps/E.json: /type: required field is missing"},
        {"unknown type", [](Files& f) { f["maps/E.json"]["type"] = "Map"; },
         "maps/E.json: /type: expected one of GameData, LevelData, MapData"},
        {"not an object", [](Files& f) { f["maps/E.json"] = json::array(); },
         "maps/E.json: /: expected an asset (an object with a \"type\"), found an array"},
        {"no root", [](Files& f) { f.erase("GameData.json"); },
         "GameData.json: /: missing: every asset folder has a GameData.json"},
        {"root of another type", [](Files& f) { f["GameData.json"] = f["levels/L1.json"]; },
         "GameData.json: /type: the root asset must be a GameData, found LevelData"},
        {"dangling reference", [](Files& f) { f["levels/L1.json"]["mapEnemyData"] = "maps/Nope"; },
         "levels/L1.json: /mapEnemyData: \"maps/Nope\" names no asset: there is no file "
         "maps/Nope.json in the asset folder"},
        {"missing reference", [](Files& f) { f["GameData.json"]["gameConfig"] = nullptr; },
         "GameData.json: /gameConfig: must name a GameConfiguration, found null"},
        {"reference climbing out",
         [](Files& f) { f["GameData.json"]["ropeData"] = "../supports/RawRopeData"; },
         "GameData.json: /ropeData: \"../supports/RawRopeData\": \"..\" in an asset name: names "
         "cannot leave the asset folder"},
        {"absolute reference", [](Files& f) { f["GameData.json"]["rawBarData"] = "/etc/passwd"; },
         "GameData.json: /rawBarData: \"/etc/passwd\": an absolute path"},
        {"reference to the wrong type",
         [](Files& f) { f["levels/L1.json"]["mapEnemyData"] = "levels/L2"; },
         "levels/L1.json: /mapEnemyData: \"levels/L2\" is a LevelData, expected a MapData"},
        {"raw table of another kind",
         [](Files& f) { f["armies/KongData.json"]["rawKongData"] = "armies/RawCheckenData"; },
         "armies/KongData.json: /rawKongData: \"armies/RawCheckenData\" is a RawCheckenData, "
         "expected a RawKongData"},
        {"database entry not a kind asset",
         [](Files& f) {
             // The asset named here exists and is valid, so its type is the only fault. The unit
             // records of this kind must not add errors of their own.
             f["armies/ArmyDatabase.json"]["armyDatabase"]["Chicken"] = "supports/RawBarData";
         },
         "armies/ArmyDatabase.json: /armyDatabase/Chicken: \"supports/RawBarData\" is a "
         "RawBarData, expected a unit kind asset"},
        {"database key not a kind",
         [](Files& f) {
             // Points at a real kind asset, which leaves the key as the only thing wrong.
             f["armies/ArmyDatabase.json"]["armyDatabase"]["Dragon"] = "armies/KongData";
         },
         "armies/ArmyDatabase.json: /armyDatabase/Dragon: expected a unit kind (Chicken, Kong, "
         "Godzila, Darkvander or Wolf), found \"Dragon\""},
        {"levels out of play order",
         [](Files& f) {
             // Swaps the two records. Level 2 plays record 2 % 2 = 0, now L2 with levelID 1, and
             // level 1 plays record 1, now L1 with levelID 2: both are out of place, hence 2
             // errors.
             f["GameData.json"]["levelDatas"] = {"levels/L2", "levels/L1"};
         },
         "GameData.json: /levelDatas/0: levels/L2 has the levelID 1 but is played as level 2: "
         "level n plays record n % 2, so record 0 is the last level and record n level n",
         2},
        {"two levels with one levelID", [](Files& f) { f["levels/L2.json"]["levelID"] = 2; },
         "levels/L2.json: /levelID: 2 is also the levelID of levels/L1 (record 0)", 2},
        {"one level twice",
         [](Files& f) {
             // L1 as record 1 would also be out of play order, its levelID being 2, but the
             // repeated entry is the one error reported.
             f["GameData.json"]["levelDatas"] = {"levels/L1", "levels/L1"};
         },
         "GameData.json: /levelDatas/1: \"levels/L1\" is also record 0: one level would be "
         "played twice, as level 2 and 1"},
        {"layout number beside another layout",
         [](Files& f) {
             // Same content as maps/E under another name, so the level's records still fit and the
             // number 6 can come only from the file name.
             f["maps/EnemyMap06.json"] = f["maps/E.json"];
             f["GameData.json"]["mapEnemyDatas"].push_back("maps/EnemyMap06");
             f["levels/L1.json"]["mapEnemyData"] = "maps/EnemyMap06";
             // The identifier has to agree with the layout the level names: 2 against the 6 of
             // EnemyMap06.
             f["levels/L1.json"]["mapEnemyID"] = 2;
         },
         "levels/L1.json: /mapEnemyID: 2 disagrees with mapEnemyData, maps/EnemyMap06, whose "
         "number is 6"},
        {"rope identifier beside another row", [](Files& f) { f["levels/L1.json"]["ropeID"] = 5; },
         "levels/L1.json: /ropeID: 5 disagrees with ropeLevel 2: rope row 2 of "
         "supports/RawRopeData has the RopeID 1"},
        {"plank identifier beside another row", [](Files& f) { f["levels/L2.json"]["barID"] = 3; },
         "levels/L2.json: /barID: 3 disagrees with barLevel 1: plank row 1 of "
         "supports/RawBarData has the BarID 1"},
        // Both planks hang from the root plank, so the inner ends of the two meet under its
        // middle, where units 2 and 3 land on one point.
        {"two planks whose inner ends both carry a unit",
         [](Files& f) {
             // The units keep the keys 1, 2, 3 in spawn order across both planks, so the level
             // records still match and only the meeting point is at fault.
             json left = PlankSlot({UnitSlot(1), UnitSlot(2)});
             // A single unit sits at index 0, the end of this plank that faces the other one.
             json right = PlankSlot({UnitSlot(3)});
             // Plank keys well away from the unit keys, so that no key is shared.
             left["slotID"] = 101;
             right["slotID"] = 102;
             f["maps/E.json"]["slotInfos"] = {PlankSlot({left, right})};
         },
         "maps/E.json: /slotInfos/0/slotInfos/1/slotInfos/0: the unit slot 3 hangs from the same "
         "point as the unit slot 2"},
        {"empty levelDatas", [](Files& f) { f["GameData.json"]["levelDatas"] = json::array(); },
         "GameData.json: /levelDatas: no level records: the game needs at least one level"},
        {"unset level record",
         [](Files& f) { f["GameData.json"]["levelDatas"] = json::array({nullptr}); },
         "GameData.json: /levelDatas/0: must name a LevelData, found null"},
        {"unit level past its kind's rows",
         [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"][1]["unitLevel"] = 3; },
         "levels/L1.json: /UnitEnemyInfos/1/unitLevel: 3 is outside Kong's stat rows 1..2 of "
         "armies/KongData"},
        {"unit level 0",
         [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"][0]["unitLevel"] = 0; },
         "levels/L1.json: /UnitPlayerInfos/0/unitLevel: 0 is below 1: unit levels are counted "
         "from 1"},
        {"kind without stat rows",
         [](Files& f) { f["armies/KongData.json"]["ArmyDatas"] = json::array(); },
         "levels/L1.json: /UnitEnemyInfos/0/unitLevel: 1 picks a Kong stat row, but "
         "armies/KongData has none",
         4},
        {"ropeLevel past the rope rows", [](Files& f) { f["levels/L1.json"]["ropeLevel"] = 3; },
         "levels/L1.json: /ropeLevel: 3 is outside the rope rows 1..2 of supports/RawRopeData"},
        {"barLevel past the plank rows", [](Files& f) { f["levels/L1.json"]["barLevel"] = 9; },
         "levels/L1.json: /barLevel: 9 is outside the plank rows 1..2 of supports/RawBarData"},
        {"ropeLevel 0", [](Files& f) { f["levels/L1.json"]["ropeLevel"] = 0; },
         "levels/L1.json: /ropeLevel: 0 is below 1: rope rows are counted from 1"},
        {"kind missing from the database",
         [](Files& f) { f["armies/ArmyDatabase.json"]["armyDatabase"].erase("Kong"); },
         "levels/L1.json: /UnitEnemyInfos/0/unitID: Kong has no entry in armies/ArmyDatabase", 4},
        {"database entry unset",
         [](Files& f) { f["armies/ArmyDatabase.json"]["armyDatabase"]["Kong"] = nullptr; },
         "levels/L1.json: /UnitEnemyInfos/0/unitID: the Kong entry of armies/ArmyDatabase names "
         "no asset",
         4},
        {"unit slot without a record",
         [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"].erase(2); },
         "levels/L1.json: /UnitEnemyInfos: the unit slot 3 of maps/E (at "
         "/slotInfos/0/slotInfos/1/slotInfos/1) has no unit record"},
        {"records out of spawn order",
         [](Files& f) {
             // A reference into the document; swapping entries of a copy would change nothing.
             auto& list = f["levels/L1.json"]["UnitEnemyInfos"];
             // Each slot still has its one record, so the order alone is wrong: 2, 1, 3 against
             // the layout's 1, 2, 3.
             std::swap(list[0], list[1]);
         },
         "levels/L1.json: /UnitEnemyInfos: the records are not in spawn order: maps/E spawns the "
         "unit slots 1, 2, 3, the records list 2, 1, 3"},
        {"more records than unit slots",
         [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"].push_back(Unit(9, "Kong", 1)); },
         "levels/L1.json: /UnitPlayerInfos: 3 unit records for the 2 unit slots of maps/P", 2},
        {"record for no slot",
         [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"][1]["slotID"] = 5; },
         "levels/L1.json: /UnitPlayerInfos/1/slotID: 5 names no unit slot of the player's layout "
         "maps/P",
         2},
        {"two records for one slot",
         [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"][2]["slotID"] = 2; },
         "levels/L1.json: /UnitEnemyInfos/2/slotID: a second record for the unit slot 2", 2},
        {"three sub-slots on a plank",
         [](Files& f) { f["maps/P.json"]["slotInfos"][0]["slotInfos"].push_back(UnitSlot(3)); },
         "maps/P.json: /slotInfos/0/slotInfos/2: a plank holds at most two sub-slots"},
        {"root unit slot",
         [](Files& f) {
             // Units 1 and 2 both remain in the layout, so the records of the levels still find
             // their slots and the unit at the root is the only error.
             f["maps/P.json"]["slotInfos"] = {UnitSlot(1), PlankSlot({UnitSlot(2)})};
         },
         "maps/P.json: /slotInfos/0/HasUnit: a root slot must be a plank slot"},
        {"two root plank slots",
         [](Files& f) {
             // The two units are spread over two root planks with their keys kept, so nothing but
             // the second root is reported.
             f["maps/P.json"]["slotInfos"] = {PlankSlot({UnitSlot(1)}), PlankSlot({UnitSlot(2)})};
         },
         "maps/P.json: /slotInfos/1: a second root plank slot"},
        // Unit slots sharing a key spawn the last record's kind in every one of them.
        {"shared slot key with records of two kinds",
         [](Files& f) {
             // Gives the slots the keys 1, 2, 2; the loop then makes the records match.
             ShareEnemyKey(f);
             for (const char* level : {"levels/L1.json", "levels/L2.json"}) {
                 // The records now carry 1, 2, 2 as well, with the kinds Kong, Kong, Chicken in
                 // L1. The last record with key 2 decides for both slots, so the Kong at index 1
                 // conflicts with Chicken. Each level reports it once, hence 2 errors.
                 f[level]["UnitEnemyInfos"][2]["slotID"] = 2;
             }
         },
         "levels/L1.json: /UnitEnemyInfos/1/unitID: Kong, but the unit slots with the key 2 all "
         "spawn the last record's Chicken: the unit in this position would get no stats",
         2},
        {"shared slot key with one record for both slots",
         [](Files& f) {
             // Same shared key as in the case before, but here one record is meant to serve both
             // slots.
             ShareEnemyKey(f);
             for (const char* level : {"levels/L1.json", "levels/L2.json"}) {
                 // Leaves 2 records for 3 slots. Both levels play this layout, so each must be
                 // edited and each reports one error.
                 f[level]["UnitEnemyInfos"].erase(2);
             }
         },
         "levels/L1.json: /UnitEnemyInfos: 2 unit records for the 3 unit slots of maps/E", 2},
        {"layout without unit slots",
         [](Files& f) { f["maps/P.json"]["slotInfos"] = {PlankSlot(json::array())}; },
         "levels/L1.json: /mapPlayerData: the player's layout maps/P has no unit slot: that side "
         "would have no unit to play with, so the match could never end",
         2},
        {"unit slot without key",
         [](Files& f) { f["maps/P.json"]["slotInfos"][0]["slotInfos"][0].erase("slotID"); },
         "maps/P.json: /slotInfos/0/slotInfos/0/slotID: required field of a slot (SlotInfo) is "
         "missing"},
        {"stat row without hit points",
         [](Files& f) { f["armies/KongData.json"]["ArmyDatas"][0]["Hp"] = 0; },
         "armies/KongData.json: /ArmyDatas/0/Hp: 0 is below 1: a unit needs at least 1 hit point"},
        {"rope without hit points",
         [](Files& f) { f["supports/RawRopeData.json"]["rawRopes"][1]["Hp"] = 0; },
         "supports/RawRopeData.json: /rawRopes/1/Hp: 0 is below 1: a rope needs at least 1 hit "
         "point"},
        {"plank without hit points",
         [](Files& f) { f["supports/RawBarData.json"]["rawBars"][0]["Hp"] = -4; },
         "supports/RawBarData.json: /rawBars/0/Hp: -4 is below 1: a plank needs at least 1 hit "
         "point"},
        {"empty laugh blends",
         [](Files& f) { f["GameConfig.json"]["listLaughBlend"] = json::array(); },
         "GameConfig.json: /listLaughBlend: no blend values: every unit draws its laugh pose from "
         "this list"},
        {"empty win blends", [](Files& f) { f["GameConfig.json"]["listWinBlend"] = json::array(); },
         "GameConfig.json: /listWinBlend: no blend values: every unit draws its win pose"},
    };
    return cases;
}

// Runs the whole table. Finding the expected line is half of the check; the exact number of errors
// is the other half, as it catches follow-on errors that a search would miss.
TEST(BrokenData, EachFaultIsNamedOnceByFileAndPointer) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const GameDataLoad load = LoadEdited(c.edit, c.editText);
        EXPECT_FALSE(load.Valid());
        const std::vector<std::string> errors = load.report.ErrorTexts();
        // Looks through all errors, because the expected line need not be the first when a case
        // has several.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            return e.rfind(c.expected, 0) == 0;
        });
        EXPECT_TRUE(found) << "expected: " << c.expected;
        // The failure message prints the whole list, which shows at once which line was added or
        // lost.
        EXPECT_EQ(errors.size(), c.errors) << ::testing::PrintToString(errors);
        for (const std::string& e : errors) {
            EXPECT_EQ(e.find('\n'), std::string::npos);
            // Each line must hold a file name and a pointer, including those the case does not
            // spell out.
            EXPECT_NE(e.find(".json: /"), std::string::npos) << e;
        }
    }
}

// A root that does not load refers to nothing: its one line is not followed by a warning
// that nothing refers to each other file.
TEST(BrokenData, ARootThatFailsIsItsOwnLineAlone) {
    // No expected text here: these cases check only how many lines come out.
    struct RootCase {
        const char* name;
        std::function<void(Files&)> edit;
        // Null for the cases whose fault can be made in the parsed JSON.
        std::function<void(Texts&)> editText = nullptr;
    };
    // The root fails at three stages: it does not parse, it parses but is another asset type, or
    // it is no object at all.
    const RootCase cases[] = {
        {"truncated", [](Files&) {},
         [](Texts& t) { t["GameData.json"].resize(t["GameData.json"].size() / 2); }},
        {"another type", [](Files& f) { f["GameData.json"] = f["levels/L1.json"]; }},
        {"not an object", [](Files& f) { f["GameData.json"] = json::array(); }},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameDataLoad load = LoadEdited(c.edit, c.editText);
        EXPECT_EQ(load.report.ErrorCount(), 1u)
            << ::testing::PrintToString(load.report.ErrorTexts());
        // The other files of the fixture are still in the source, so a search for unused assets
        // would otherwise list them.
        EXPECT_EQ(load.report.WarningCount(), 0u)
            << ::testing::PrintToString(load.report.WarningTexts());
    }
}

// What the game can still run, or never loads, is pointed out on one warning line and stops
// nothing; the line says what will happen.
TEST(BrokenData, WhatTheGameRunsOrNeverLoadsWarnsOnOneLine) {
    // Like Case, but the load must succeed and yield exactly one warning.
    struct WarnCase {
        const char* name;
        std::function<void(Files&)> edit;
        std::string expected;  // the start of the one warning line
        std::function<void(Texts&)> editText = nullptr;
    };
    // A level as `data add-unit-infos` leaves it: blank records to fill in.
    const auto draftLevel = [](Files& f) {
        // Copied from L1, so the layouts and the player records are in order and the faults come
        // from the enemy records alone.
        json draft = f["levels/L1.json"];
        draft["UnitEnemyInfos"] = json::array();
        // Each record has a kind of None and a level of 0, which are errors, and a mass of 0,
        // which is a warning. Three records make the 6 errors and 3 warnings that the expected
        // line sums up.
        for (int slot : {1, 2, 3}) draft["UnitEnemyInfos"].push_back(Unit(slot, "None", 0, 0));
        // The file is not added to levelDatas, so nothing refers to it and its faults shrink to
        // one warning.
        f["levels/Draft.json"] = draft;
    };
    // The raw row and the stat row it imports to, edited alike so that nothing is stale.
    const auto kongRow = [](const char* key, json raw, json stat) {
        // Captures by copy, because the returned edit runs long after the arguments of this call
        // are gone.
        return [=](Files& f) {
            // Index 1 is the second row, which the warnings name as /rawKongs/1.
            f["armies/RawKongData.json"]["rawKongs"][1][key] = raw;
            // SkinID of the raw table is skinType in the stat row; the other keys used here have
            // one name in both. The two values differ where the import changes them: raw 262
            // becomes 262 - 256 = 6.
            f["armies/KongData.json"]["ArmyDatas"][1]
             [key == std::string("SkinID") ? "skinType" : key] = stat;
        };
    };
    const std::vector<WarnCase> cases{
        {"draft level nothing refers to", draftLevel,
         "levels/Draft.json: /: warning: nothing refers to this asset, so the game never uses it; "
         "its faults count once something does: 6 errors and 3 warnings, the first at "
         "/UnitEnemyInfos/0/unitID: expected a unit kind (Chicken, Kong, Godzila, Darkvander or "
         "Wolf), found \"None\""},
        {"stray notes without a type",
         [](Files& f) {
             f["notes.json"] = {{"todo", "more levels"}};
         },
         "notes.json: /: warning: nothing refers to this asset, so the game never uses it; its "
         "faults count once something does: 1 error and 0 warnings, the first at /type: required "
         "field is missing"},
        {"stray text that is no JSON", [](Files&) {},
         "scratch.json: /: warning: nothing refers to this asset, so the game never uses it; its "
         "faults count once something does: 1 error and 0 warnings, the first at /: not valid "
         "JSON",
         [](Texts& t) { t["scratch.json"] = "to do: a boss level"; }},
        {"skin byte without a name", kongRow("SkinID", 6, 6),
         "armies/RawKongData.json: /rawKongs/1/SkinID: warning: 6 imports as 6, a skin with no "
         "name (0 None, 1 Egg, 2 Stone, 3 FireBall, 4 Energy, 5 Ball): the stat row keeps the "
         "number"},
        {"skin byte without a name past 255", kongRow("SkinID", 262, 6),
         "armies/RawKongData.json: /rawKongs/1/SkinID: warning: 262 imports as 6, a skin with no "
         "name (0 None, 1 Egg, 2 Stone, 3 FireBall, 4 Energy, 5 Ball): the stat row keeps the "
         "number, and only the low 8 bits count"},
        {"negative unit attack", kongRow("UnitAttack", -5, -5),
         "armies/KongData.json: /ArmyDatas/1/UnitAttack: warning: -5 is below 0: every hit on a "
         "unit heals it by 5 hit points instead of damaging it"},
        {"negative rope attack", kongRow("RopeAttack", -1, -1),
         "armies/KongData.json: /ArmyDatas/1/RopeAttack: warning: -1 is below 0: every hit on a "
         "rope heals it by 1 hit point instead of damaging it"},
        {"negative plank attack", kongRow("BarAttack", -2147483648LL, -2147483648LL),
         "armies/KongData.json: /ArmyDatas/1/BarAttack: warning: -2147483648 is below 0: every "
         "hit on a plank heals it by 2147483648 hit points instead of damaging it"},
        {"unit mass 0", [](Files& f) { f["levels/L1.json"]["UnitEnemyInfos"][2]["Mass"] = 0; },
         "levels/L1.json: /UnitEnemyInfos/2/Mass: warning: 0 is not above 0: the engine gives the "
         "unit's body its least mass, 1e-06 kg, instead"},
        {"negative unit mass",
         [](Files& f) { f["levels/L1.json"]["UnitPlayerInfos"][0]["Mass"] = -2.5; },
         "levels/L1.json: /UnitPlayerInfos/0/Mass: warning: -2.5 is not above 0"},
        {"two unit slots with one key",
         [](Files& f) {
             // The same shared key as in the error table, this time with records that agree.
             ShareEnemyKey(f);
             for (const char* level : {"levels/L1.json", "levels/L2.json"}) {
                 // Records 1 and 2 now both give slot 2 a Kong, so the last record changes no
                 // unit's kind. With a Chicken here the same layout would be an error.
                 f[level]["UnitEnemyInfos"][2] = Unit(2, "Kong", 1);
             }
         },
         "maps/E.json: /slotInfos/0/slotInfos/1/slotInfos/1/slotID: warning: 2 is also the key of "
         "the unit slot at /slotInfos/0/slotInfos/1/slotInfos/0: both units spawn with the kind "
         "and mass of the last unit record with this key"},
    };
    for (const WarnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameDataLoad load = LoadEdited(c.edit, c.editText);
        // A warning must not make the load invalid.
        EXPECT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
        const std::vector<std::string> warnings = load.report.WarningTexts();
        // ASSERT because the next lines read the first entry, which an empty list does not have.
        // It ends the whole test, so later cases do not run after a failure here.
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        // Checked from the start of the line, where the file and the pointer stand.
        EXPECT_EQ(warnings[0].rfind(c.expected, 0), 0u) << warnings[0];
        EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    }
}

// The counts in the tables above hold only if the unedited fixture has no errors and no warnings.
// When many cases fail at once, look here first.
TEST(BrokenData, TheValidFixtureAndTheShippedAssetsPass) {
    const GameDataLoad fixture = LoadFiles(ValidFiles());
    EXPECT_TRUE(fixture.Valid()) << ::testing::PrintToString(fixture.report.ErrorTexts());
    EXPECT_EQ(fixture.report.WarningCount(), 0u)
        << ::testing::PrintToString(fixture.report.WarningTexts());
}

// Nine faults in six files, and the load has to name each of them. A reader or check that stopped
// at its first error would lose some.
TEST(BrokenData, OneLoadReportsEveryIndependentFault) {
    Files files = ValidFiles();
    // Text where a number belongs, so this level does not read completely; its unit records must
    // still be checked.
    files["levels/L2.json"]["ropeLevel"] = "high";
    files["GameConfig.json"]["listWinBlend"] = json::array();
    files["armies/RawKongData.json"]["rawKongs"][0]["SkinID"] = "77";
    // A third sub-slot on the plank is one error. That the new slot 4 has no unit record must not
    // be reported on top of it.
    files["maps/E.json"]["slotInfos"][0]["slotInfos"][1]["slotInfos"].push_back(UnitSlot(4));
    files["levels/L1.json"]["UnitPlayerInfos"][0]["unitLevel"] = 12;
    // A record that does not read hides neither the order of its list nor its neighbours.
    json& players = files["levels/L2.json"]["UnitPlayerInfos"];
    // Puts the records in the order 2, 1, which is a fault of the list as a whole.
    std::swap(players[0], players[1]);
    // Indices count after the swap. Level 0 is refused by itself, while the 9 below is refused
    // only against the stat rows of its kind, so both kinds of check have to run on one list.
    players[0]["unitLevel"] = 0;
    players[1]["unitLevel"] = 9;
    files["levels/L2.json"]["UnitEnemyInfos"][0]["unitID"] = "None";
    const GameDataLoad load = LoadFiles(files);
    const std::vector<std::string> errors = load.report.ErrorTexts();
    // Nine errors for the nine starts below. The starts name different places, so if each is
    // found, no error is left unexplained.
    ASSERT_EQ(errors.size(), 9u) << ::testing::PrintToString(errors);
    for (const char* start :
         {"levels/L2.json: /UnitPlayerInfos/0/unitLevel: 0 is below 1",
          "levels/L2.json: /UnitPlayerInfos: the records are not in spawn order",
          "levels/L2.json: /UnitEnemyInfos/0/unitID: expected a unit kind",
          "levels/L2.json: /UnitPlayerInfos/1/unitLevel: 9 is outside Chicken's",
          "levels/L2.json: /ropeLevel:", "GameConfig.json: /listWinBlend:",
          "armies/RawKongData.json: /rawKongs/0/SkinID:",
          "maps/E.json: /slotInfos/0/slotInfos/1/slotInfos/2:",
          "levels/L1.json: /UnitPlayerInfos/0/unitLevel: 12 is outside Chicken's"}) {
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            // The starts stop at the pointer where the wording is not the point of this test.
            return e.rfind(start, 0) == 0;
        })) << start;
    }
}

// Four likely mistakes in one set that stays valid.
TEST(BrokenData, WarningsPointAtLikelyMistakesWithoutStoppingTheGame) {
    Files files = ValidFiles();
    // "chicken" is not a kind name: the import makes it a Wolf.
    files["armies/RawCheckenData.json"]["rawCheckens"][1]["UnitID"] = "chicken";
    // Edited by hand instead of imported.
    files["armies/KongData.json"]["ArmyDatas"][1]["Hp"] = 999;
    // Belongs to no level and is in no list of the root, so it is reported as unused whatever it
    // contains.
    files["junk/Orphan.json"] = {{"type", "MapData"}, {"slotInfos", json::array()}};
    // Only the low 8 bits count.
    files["armies/RawKongData.json"]["rawKongs"][0]["SkinID"] = 258;
    const GameDataLoad load = LoadFiles(files);
    // None of the four edits may stop the load.
    EXPECT_TRUE(load.Valid()) << ::testing::PrintToString(load.report.ErrorTexts());
    const std::vector<std::string> warnings = load.report.WarningTexts();
    // Asks that these lines are present, not that they are the only ones: one edit can cause more
    // than one warning, as a raw row changed alone may no longer match its stat row. 258 is 256 +
    // 2, so it imports as 2, which is Stone.
    for (const char* start : {
             "armies/RawCheckenData.json: /rawCheckens/1/UnitID: warning: \"chicken\" imports as "
             "Wolf",
             "armies/KongData.json: /ArmyDatas/1: warning: not what the import makes of the raw "
             "table (row 2 (unit level 2, LevelID 2) differs from the raw table)",
             "junk/Orphan.json: /: warning: nothing refers to this asset",
             "armies/RawKongData.json: /rawKongs/0/SkinID: warning: 258 imports as 2 (Stone)",
         }) {
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                [&](const std::string& w) { return w.rfind(start, 0) == 0; }))
            << start << "\n"
            << ::testing::PrintToString(warnings);
    }
}

// Covers text from a file in both places where it can reach a message: a field's value and a
// field's name.
TEST(BrokenData, MessagesStayOnOneLineWhateverTheFileHolds) {
    Files files = ValidFiles();
    // After the line break the value looks like an error line of its own, so printing it unchanged
    // would show one fault as two.
    files["levels/L1.json"]["UnitPlayerInfos"][0]["unitID"] = "Kong\nfake: /line: injected";
    // An unknown field whose name holds a carriage return, which in a terminal would send the
    // cursor back over the start of the line.
    files["levels/L1.json"]["weird\rkey"] = 1;
    const GameDataLoad load = LoadFiles(files);
    // One error for the unknown kind and one for the unknown field.
    ASSERT_EQ(load.report.ErrorCount(), 2u);
    for (const DataDiagnostic& d : load.report.Entries()) {
        // The complete line as reported, with file and pointer, since the key can also appear in
        // the pointer.
        const std::string text = d.Text();
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    }
}

}  // namespace
