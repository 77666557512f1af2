#include "data/army_kind_data.h"

namespace {

// The skin is the low 8 bits of SkinID, untested: 257 is an Egg, 0 is None.
SkinType NarrowSkin(std::int32_t skinId) {
    return static_cast<SkinType>(static_cast<std::uint8_t>(static_cast<std::uint32_t>(skinId)));
}

}  // namespace

// Every kind's import copies the skin, Darkvander's too. Left out there, a designer's SkinID
// for Darkvander would silently vanish from its stat rows while every other kind keeps
// theirs; nothing in the game reads the skin, so copying it changes no match.
ArmyConfigData ImportArmyRow(const RawArmyRow& raw) {
    ArmyConfigData row;
    row.Hp = raw.Hp;
    row.Sprite = raw.Sprite;
    row.LevelID = raw.LevelID;
    row.GoldReward = raw.GoldReward;
    row.UnitAttack = raw.UnitAttack;
    row.RopeAttack = raw.RopeAttack;
    row.RandomFireRate = raw.RandomFireRate;
    row.BarAttack = raw.BarAttack;
    row.UnitID = ArmyData::ConvertArmyType(raw.UnitID);
    row.skinType = NarrowSkin(raw.SkinID);
    return row;
}
