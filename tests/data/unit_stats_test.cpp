// Unit stat tables: the import from raw rows, kind names, skins, lookups by position, the
// units' own stat copies, and the laugh and win draws.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/army_database.h"
#include "data/army_info.h"
#include "data/army_kind_data.h"
#include "data/game_configuration.h"
#include "data/raw_bar_data.h"
#include "data/raw_rope_data.h"
#include "data/types.h"
#include "engine/random/random.h"

namespace {

// Builds a raw row whose six number stats all differ: hp 100 gives 100, 101, 102, 103, 104 and
// 105. An import that mixed up two columns would therefore be caught. A kind of nullopt makes a
// row without any UnitID text.
RawArmyRow Raw(std::int32_t level, std::optional<std::string> kind, std::int32_t skin,
               std::int32_t hp) {
    RawArmyRow r;
    r.LevelID = level;
    r.UnitID = std::move(kind);
    r.SkinID = skin;
    r.Sprite = "pic" + std::to_string(level);
    r.Hp = hp;
    r.GoldReward = hp + 1;
    r.UnitAttack = hp + 2;
    r.RopeAttack = hp + 3;
    r.BarAttack = hp + 4;
    r.RandomFireRate = hp + 5;
    return r;
}

// One kind asset of each kind of the table, filled from the same raw rows.
std::vector<std::shared_ptr<ArmyData>> AllKinds(const std::vector<RawArmyRow>& rows) {
    std::vector<std::shared_ptr<ArmyData>> all;
    // The lambda is called once for each row of the kind table, each time with another type. Row
    // names the asset and table classes of that kind, while kind.rows and kind.raw are pointers to
    // their members, so this one body fills each kind without naming its fields.
    ForEachUnitKindRow([&](const auto& kind) {
        using Row = std::remove_cvref_t<decltype(kind)>;
        auto asset = std::make_shared<typename Row::AssetClass>();
        auto table = std::make_shared<typename Row::TableClass>();
        // Each table gets its own copies of the rows, wrapped in the row type of that kind, so no
        // two assets share raw data.
        for (const RawArmyRow& r : rows) ((*table).*kind.rows).push_back({r});
        (*asset).*kind.raw = std::move(table);
        // Guards the kind table itself: an entry that paired a kind with another kind's asset
        // class would fail here, before any import test runs on it.
        EXPECT_EQ(asset->Kind(), kind.facts.kind);
        all.push_back(std::move(asset));
    });
    return all;
}

TEST(ArmyData, ConvertArmyTypeMatchesExactNamesAndDefaultsToWolf) {
    struct Case {
        std::optional<std::string> text;
        ArmyType expected;
    };
    // Matching is exact in case, spacing and spelling. "wolf" gives Wolf through the default and
    // not through a match, just as "chicken" does, and even "None", though it is a name of the
    // enum, ends up as Wolf.
    const std::vector<Case> cases{
        {"Chicken", ArmyType::Chicken}, {"Kong", ArmyType::Kong},
        {"Godzila", ArmyType::Godzila}, {"Darkvander", ArmyType::Darkvander},
        {"Wolf", ArmyType::Wolf},       {"wolf", ArmyType::Wolf},
        {"chicken", ArmyType::Wolf},    {"Godzilla", ArmyType::Wolf},
        {" Kong", ArmyType::Wolf},      {"None", ArmyType::Wolf},
        {"", ArmyType::Wolf},           {std::nullopt, ArmyType::Wolf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<no text>"));
        EXPECT_EQ(ArmyData::ConvertArmyType(c.text), c.expected);
    }
}

TEST(ArmyData, ImportBuildsStatRowIFromRawRowIForEveryKind) {
    // The LevelIDs 7, 3, 1 are out of order on purpose: the import has to keep the order of the
    // raw rows, and sorting by LevelID would break the row by row comparison.
    const std::vector<RawArmyRow> rows{Raw(7, "Kong", 2, 100), Raw(3, "banana", 5, 200),
                                       Raw(1, std::nullopt, 4, 300)};
    for (const auto& asset : AllKinds(rows)) {
        SCOPED_TRACE(std::string(asset->TypeName()));
        asset->ArmyDatas.push_back(ArmyConfigData{});  // stale rows are replaced, not kept
        ASSERT_TRUE(asset->CopyData());
        // Also shows that the stale row is gone, since keeping it would give 4 rows instead of 3.
        ASSERT_EQ(asset->ArmyDatas.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ArmyConfigData& s = asset->ArmyDatas[i];
            EXPECT_EQ(s.LevelID, rows[i].LevelID);
            EXPECT_EQ(s.Sprite, rows[i].Sprite);
            EXPECT_EQ(s.Hp, rows[i].Hp);
            EXPECT_EQ(s.GoldReward, rows[i].GoldReward);
            EXPECT_EQ(s.UnitAttack, rows[i].UnitAttack);
            EXPECT_EQ(s.RopeAttack, rows[i].RopeAttack);
            EXPECT_EQ(s.BarAttack, rows[i].BarAttack);
            EXPECT_EQ(s.RandomFireRate, rows[i].RandomFireRate);
        }
        EXPECT_EQ(asset->ArmyDatas[0].UnitID, ArmyType::Kong);
        EXPECT_EQ(asset->ArmyDatas[1].UnitID, ArmyType::Wolf);  // unknown text
        EXPECT_EQ(asset->ArmyDatas[2].UnitID, ArmyType::Wolf);  // no text
        // The same rows again: running the import twice gives what running it once gave.
        const std::vector<ArmyConfigData> once = asset->ArmyDatas;
        ASSERT_TRUE(asset->CopyData());
        EXPECT_EQ(asset->ArmyDatas, once);
    }
}

TEST(ArmyData, SkinIsTheLowByteOfSkinIdInEveryKindsImport) {
    // Darkvander copies the skin like the others (a SkinID typed by a designer is kept).
    struct Case {
        std::int32_t skinId;
        SkinType expected;
    };
    // The low byte alone picks the skin: 257 is 0x101 and gives 1 (Egg), -254 is 0xffffff02 in
    // two's complement and gives 2 (Stone), and 0x7fffff04 gives 4 (Energy). The negative and the
    // very large value show that the upper bytes and the sign are dropped.
    const std::vector<Case> cases{{3, SkinType::FireBall}, {0, SkinType::None},
                                  {5, SkinType::Ball},     {257, SkinType::Egg},
                                  {-254, SkinType::Stone}, {0x7fffff04, SkinType::Energy}};
    std::vector<RawArmyRow> rows;
    for (const Case& c : cases) rows.push_back(Raw(1, "Wolf", c.skinId, 10));
    for (const auto& asset : AllKinds(rows)) {
        SCOPED_TRACE(std::string(asset->TypeName()));
        ASSERT_TRUE(asset->CopyData());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].skinId);
            EXPECT_EQ(asset->ArmyDatas[i].skinType, cases[i].expected);
        }
    }
}

TEST(ArmyData, ImportOfAnEmptyTableEmptiesAndWithoutATableKeepsTheRows) {
    KongData kong;
    kong.ArmyDatas.resize(3);
    // A missing table and an empty table are different things. Without a table the import reports
    // failure and keeps the rows; with an empty one, below, it succeeds and clears them.
    EXPECT_FALSE(kong.CopyData());  // no raw table set: nothing to import from
    EXPECT_EQ(kong.ArmyDatas.size(), 3u);

    kong.rawKongData = std::make_shared<RawKongData>();
    EXPECT_TRUE(kong.CopyData());
    EXPECT_TRUE(kong.ArmyDatas.empty());

    kong.rawKongData->rawKongs.push_back(RawKong{Raw(1, "Kong", 2, 10)});
    // A copy, not a reference, so it still holds the old values if the import were to change the
    // raw row.
    const auto before = kong.rawKongData->rawKongs[0];
    kong.CopyData();
    EXPECT_EQ(kong.rawKongData->rawKongs.size(), 1u);  // the raw table is left as it was
    EXPECT_EQ(kong.rawKongData->rawKongs[0].UnitID, before.UnitID);
    EXPECT_EQ(kong.rawKongData->rawKongs[0].Hp, before.Hp);
}

TEST(ArmyData, RowsAreFoundByPositionNotByLevelId) {
    auto kong = std::make_shared<KongData>();
    kong->ArmyDatas.resize(2);
    // The LevelIDs contradict the positions: level 1 must give the row with LevelID 7 and Hp 111,
    // whereas a search by LevelID would give Hp 222.
    kong->ArmyDatas[0].LevelID = 7;
    kong->ArmyDatas[0].Hp = 111;
    kong->ArmyDatas[1].LevelID = 1;
    kong->ArmyDatas[1].Hp = 222;
    ArmyDatabase db;
    db.armyDatabase[ArmyType::Kong] = kong;

    // Stops the test on a null row, because the next lines read through the pointer.
    ASSERT_NE(db.FindRow(ArmyType::Kong, 1), nullptr);
    EXPECT_EQ(db.FindRow(ArmyType::Kong, 1)->Hp, 111);
    EXPECT_EQ(db.FindRow(ArmyType::Kong, 2)->Hp, 222);
    // No fallback: a level past the list, level 0 or a kind without an asset finds nothing.
    EXPECT_EQ(db.FindRow(ArmyType::Kong, 3), nullptr);
    EXPECT_EQ(db.FindRow(ArmyType::Kong, 0), nullptr);
    EXPECT_EQ(db.FindRow(ArmyType::Wolf, 1), nullptr);

    RawRopeData ropes;
    // The first column again disagrees with the position. Row(1) must give Hp 60; looking for a 1
    // in the first column would give 90.
    ropes.rawRopes = {{5, 1, 60}, {1, 2, 90}};
    RawBarData bars;
    bars.rawBars = {{9, 1, 70}};
    EXPECT_EQ(ropes.Row(1)->Hp, 60);
    EXPECT_EQ(ropes.Row(2)->Hp, 90);
    EXPECT_EQ(ropes.Row(3), nullptr);
    EXPECT_EQ(bars.Row(1)->Hp, 70);
    EXPECT_EQ(bars.Row(0), nullptr);
}

// The arguments follow the order Hp, gold, unit, rope, bar, fire rate, skin. Six of them are plain
// integers, so the compiler will not notice two that are swapped.
ArmyInfo Info(std::int32_t hp, std::int32_t gold, std::int32_t unit, std::int32_t rope,
              std::int32_t bar, std::int32_t fireRate, SkinType skin) {
    ArmyInfo info;
    info.Hp = hp;
    info.GoldReward = gold;
    info.UnitAttack = unit;
    info.RopeAttack = rope;
    info.BarAttack = bar;
    info.RandomFireRate = fireRate;
    info.skin = skin;
    return info;
}

TEST(ArmyInfo, CopiesSevenStatsAndEachUnitOwnsItsCopy) {
    // A default ArmyInfo starts with all stats at zero and no skin, not with indeterminate values.
    EXPECT_EQ(ArmyInfo{}, Info(0, 0, 0, 0, 0, 0, SkinType::None));

    ArmyConfigData row;
    row.LevelID = 4;
    row.UnitID = ArmyType::Kong;
    row.skinType = SkinType::Stone;
    row.Sprite = "kong";
    row.Hp = 150;
    row.GoldReward = 9;
    row.UnitAttack = 30;
    row.RopeAttack = 22;
    row.BarAttack = 25;
    row.RandomFireRate = 4;
    const ArmyInfo info(row);
    EXPECT_EQ(info, Info(150, 9, 30, 22, 25, 4, SkinType::Stone));

    // Two units of the same kind and level, as placement makes them: shared by each unit's
    // projectiles, separate between the units.
    auto first = std::make_shared<ArmyInfo>(row);
    auto second = std::make_shared<ArmyInfo>(row);
    // Shares the first unit's stats instead of copying them, so the loss of 40 Hp shows through it
    // as 110, while the second unit and the source row stay at 150.
    std::shared_ptr<ArmyInfo> projectile = first;
    first->Hp -= 40;
    EXPECT_EQ(projectile->Hp, 110);
    EXPECT_EQ(second->Hp, 150);
    EXPECT_EQ(row.Hp, 150);
}

TEST(GameConfiguration, EachDrawTakesOneNumberFromTheSharedGenerator) {
    GameConfiguration config;
    config.listLaughBlend = {0.1f, 0.2f, 0.3f, 0.4f};
    config.listWinBlend = {0.75f};
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        const float laugh = config.RandomLaughAnimation();
        const float win = config.RandomWinAnimation();
        // Reveals how far the two draws moved the generator. The replay below must reach the same
        // number after exactly two draws of its own.
        const std::int32_t next = Engine::Random::Range(0, 1000);

        Engine::Random::InitState(seed);
        // Repeats the draw for the laugh list. The upper bound is exclusive, so Range(0, 4) yields
        // an index from 0 to 3.
        const std::int32_t i = Engine::Random::Range(0, 4);
        EXPECT_EQ(laugh, config.listLaughBlend[static_cast<std::size_t>(i)]);
        EXPECT_EQ(win, 0.75f);  // a single entry always comes out
        // The result is dropped because it can only be 0, but the call matters: a list with a
        // single entry still uses up one number. Skipping the draw for such a list would shift
        // each later random result in the game.
        Engine::Random::Range(0, 1);
        EXPECT_EQ(Engine::Random::Range(0, 1000), next);
    }
    // Checks that each of the four entries can come out, including the first and the last, where a
    // wrong bound would show. The generator continues from the last seed above, so the 200 draws
    // are the same on each run.
    bool seen[4] = {};
    for (int k = 0; k < 200; ++k) {
        const float v = config.RandomLaughAnimation();
        // Comparing floats exactly is fine here, since the draw returns a list entry without any
        // arithmetic on it.
        for (int j = 0; j < 4; ++j) seen[j] = seen[j] || v == config.listLaughBlend[j];
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST(GameConfiguration, EmptyListGivesThePlainPoseInsteadOfReadingPastIt) {
    GameConfiguration config;
    EXPECT_EQ(config.goldBonus, 1);
    // With no entries there is no valid index to draw, so 0 is returned instead.
    EXPECT_EQ(config.RandomLaughAnimation(), 0.0f);
    EXPECT_EQ(config.RandomWinAnimation(), 0.0f);
}

TEST(Types, EnumValuesAndNamesRoundTrip) {
    // These numbers are data, not just labels. The import turns the low byte of a SkinID straight
    // into a SkinType, so renumbering that enum would change the skins of existing raw tables.
    EXPECT_EQ(static_cast<int>(ArmyType::Wolf), 5);
    EXPECT_EQ(static_cast<int>(SkinType::Ball), 5);
    EXPECT_EQ(static_cast<int>(EffectType::DayDut), 2);
    EXPECT_EQ(sizeof(ArmyType), 1u);
    // Goes through the values 0 to 5 of both enums, so a name missing or misspelt in one direction
    // of the conversion breaks the round trip.
    for (int v = 0; v <= 5; ++v) {
        const auto kind = static_cast<ArmyType>(v);
        EXPECT_EQ(FromString<ArmyType>(ToString(kind)), kind);
        const auto skin = static_cast<SkinType>(v);
        EXPECT_EQ(FromString<SkinType>(ToString(skin)), skin);
    }
    EXPECT_EQ(ToString(ArmyType::Godzila), "Godzila");
    // A value without a name gives empty text, not an error. Code that writes enums has to handle
    // this case itself, as the import does by writing the number.
    EXPECT_EQ(ToString(static_cast<SkinType>(9)), "");
    // Names of enums are matched with their case, unlike the difficulty texts in the next test.
    EXPECT_FALSE(FromString<ArmyType>("kong"));
    EXPECT_EQ(FromString<TeamType>("Enemy"), TeamType::Enemy);
    EXPECT_EQ(FromString<GameState>("InBattle"), GameState::InBattle);
}

TEST(Types, DifficultiesAreNamedByTheGamesTextsAndParsedInAnyCase) {
    EXPECT_EQ(ToString(Difficulty::Easy), "EASY");
    EXPECT_EQ(ToString(Difficulty::Normal), "NORMAL");
    EXPECT_EQ(ToString(Difficulty::Hard), "HARD");
    for (const char* text : {"hard", "Hard", "HARD"})
        EXPECT_EQ(ParseDifficulty(text), Difficulty::Hard);
    // Ignoring case is the one freedom allowed: empty text, a trailing space, an unknown word or a
    // digit gives no difficulty at all, and no default is put in its place.
    EXPECT_EQ(ParseDifficulty("easy"), Difficulty::Easy);
    for (const char* text : {"", "medium", "hard ", "1"})
        EXPECT_FALSE(ParseDifficulty(text)) << text;
}

}  // namespace
