// The rope and plank strength tables: the same three columns, read by one reader.

#include "data/asset_readers.h"
#include "data/raw_bar_data.h"
#include "data/raw_rope_data.h"

namespace {

// Describes one table to the shared reader: the JSON keys, and the members of Table and Row that
// receive their values. The views must point at text that outlives the description, as the
// literals below do.
template <class Table, class Row>
struct StrengthTable {
    std::string_view listKey;  // "rawRopes"
    // A pointer to member: it names the list without an object, and the reader applies it to the
    // table it has just made.
    std::vector<Row> Table::*rows;
    std::string_view levelKey;  // "RopeLevel"
    std::int32_t Row::*level;
    std::string_view idKey;  // "RopeID"
    std::int32_t Row::*id;
    std::string_view rowName;  // "a rope row (RawRope)"
    std::string_view hpWhy;    // why Hp must be at least 1
};

constexpr StrengthTable<RawRopeData, RawRope> kRopes{"rawRopes",
                                                     &RawRopeData::rawRopes,
                                                     "RopeLevel",
                                                     &RawRope::RopeLevel,
                                                     "RopeID",
                                                     &RawRope::RopeID,
                                                     "a rope row (RawRope)",
                                                     "a rope needs at least 1 hit point"};
constexpr StrengthTable<RawBarData, RawBar> kBars{"rawBars",
                                                  &RawBarData::rawBars,
                                                  "BarLevel",
                                                  &RawBar::BarLevel,
                                                  "BarID",
                                                  &RawBar::BarID,
                                                  "a plank row (RawBar)",
                                                  "a plank needs at least 1 hit point"};

// Table and Row are deduced from the description, so passing kRopes or kBars is enough to pick the
// types.
template <class Table, class Row>
AnyAsset ReadStrengthTable(Fields& o, const StrengthTable<Table, Row>& t) {
    auto table = std::make_shared<Table>();
    ForEachEntry(o, t.listKey, Need::Required, [&](const json& v, const std::string& ptr) {
        // Starts with zeros and is appended even if the entry turns out not to be an object. Later
        // rows thus keep their positions, which matters because Row(level) looks them up by
        // position: entry 2 must stay level 3.
        Row row;
        WithObject(o.file, v, ptr, std::string(t.rowName), [&](Fields& r) {
            // Level and id may be left out, unlike Hp, because lookups go by list position and not
            // by these columns.
            r.Int(t.levelKey, row.*t.level, Need::Optional);
            r.Int(t.idKey, row.*t.id, Need::Optional);
            r.IntAtLeast("Hp", row.Hp, 1, t.hpWhy);
        });
        ((*table).*t.rows).push_back(row);
    });
    return table;
}

}  // namespace

AnyAsset ReadRawRopeData(Fields& o, AssetRefs&) {
    return ReadStrengthTable(o, kRopes);
}

AnyAsset ReadRawBarData(Fields& o, AssetRefs&) {
    return ReadStrengthTable(o, kBars);
}
