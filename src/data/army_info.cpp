/*
 * Copies a stat row into a unit's own numbers and scales some of them by a factor, leaving gold
 * and fire rate alone.
 */
#include "data/army_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/army_config_data.h"

ArmyInfo::ArmyInfo(const ArmyConfigData& info)
    : Hp(info.Hp),
      GoldReward(info.GoldReward),
      UnitAttack(info.UnitAttack),
      RopeAttack(info.RopeAttack),
      BarAttack(info.BarAttack),
      RandomFireRate(info.RandomFireRate),
      skin(info.skinType) {}

namespace {

std::int32_t Scaled(std::int32_t value, double factor) {
    // Halves round away from zero: 5 * 1.5 = 7.5 gives 8, and -5 gives -8.
    const double v = std::round(static_cast<double>(value) * factor);
    // The negated test also catches NaN, which would be undefined in the cast below.
    if (!(v > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (!(v < std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

}  // namespace

void ArmyInfo::Scale(float factor) {
    // Hp 3 at factor 0.1 rounds to 0 and is raised to 1.
    Hp = std::max<std::int32_t>(1, Scaled(Hp, factor));
    UnitAttack = Scaled(UnitAttack, factor);
    RopeAttack = Scaled(RopeAttack, factor);
    BarAttack = Scaled(BarAttack, factor);
}
