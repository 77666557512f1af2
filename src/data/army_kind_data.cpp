#include "data/army_kind_data.h"

namespace {

// The Darkvander import copies the skin like the other four. Left out, a designer's SkinID
// for Darkvander would silently vanish from its stat rows while every other kind keeps
// theirs; nothing in the game reads the skin, so copying it changes no match.
constexpr bool kDarkvanderCopiesSkin = true;

// The skin is the low 8 bits of SkinID, untested: 257 is an Egg, 0 is None.
SkinType NarrowSkin(std::int32_t skinId) {
    return static_cast<SkinType>(static_cast<std::uint8_t>(static_cast<std::uint32_t>(skinId)));
}

template <class Row>
std::vector<ArmyConfigData> Import(const std::vector<Row>& rows, bool copySkin) {
    std::vector<ArmyConfigData> out;
    out.reserve(rows.size());
    for (const RawArmyRow& raw : rows) {
        ArmyConfigData row;
        row.Hp = raw.Hp;
        row.Sprite = raw.Sprite;
        row.LevelID = raw.LevelID;
        row.GoldReward = raw.GoldReward;
        row.UnitAttack = raw.UnitAttack;
        row.BarAttack = raw.BarAttack;
        row.RopeAttack = raw.RopeAttack;
        row.RandomFireRate = raw.RandomFireRate;
        row.UnitID = ArmyData::ConvertArmyType(raw.UnitID);
        if (copySkin) row.skinType = NarrowSkin(raw.SkinID);
        out.push_back(std::move(row));
    }
    return out;
}

template <class Table, class Rows>
std::optional<std::vector<ArmyConfigData>> ImportFrom(const std::shared_ptr<Table>& table,
                                                      Rows Table::*rows, bool copySkin) {
    if (!table) return std::nullopt;
    return Import((*table).*rows, copySkin);
}

bool Apply(ArmyData& asset, std::optional<std::vector<ArmyConfigData>> rows) {
    if (!rows) return false;
    asset.ArmyDatas = std::move(*rows);
    return true;
}

}  // namespace

std::optional<std::vector<ArmyConfigData>> ChickenData::ImportRows() const {
    return ImportFrom(rawChickenData, &RawCheckenData::rawCheckens, true);
}
std::optional<std::vector<ArmyConfigData>> KongData::ImportRows() const {
    return ImportFrom(rawKongData, &RawKongData::rawKongs, true);
}
std::optional<std::vector<ArmyConfigData>> GodzilaData::ImportRows() const {
    return ImportFrom(rawGodzilaData, &RawGodzilaData::rawGodzilas, true);
}
std::optional<std::vector<ArmyConfigData>> DarkvanderData::ImportRows() const {
    return ImportFrom(rawDarkvanderData, &RawDarkvanderData::rawDarkvanders, kDarkvanderCopiesSkin);
}
std::optional<std::vector<ArmyConfigData>> WolfData::ImportRows() const {
    return ImportFrom(rawWolfData, &RawWolfData::rawWolfs, true);
}

bool ChickenData::CopyData() {
    return Apply(*this, ImportRows());
}
bool KongData::CopyData() {
    return Apply(*this, ImportRows());
}
bool GodzilaData::CopyData() {
    return Apply(*this, ImportRows());
}
bool DarkvanderData::CopyData() {
    return Apply(*this, ImportRows());
}
bool WolfData::CopyData() {
    return Apply(*this, ImportRows());
}
