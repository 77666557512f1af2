#include "data/army_info.h"

#include "data/army_config_data.h"

ArmyInfo::ArmyInfo(const ArmyConfigData& info)
    : Hp(info.Hp),
      GoldReward(info.GoldReward),
      UnitAttack(info.UnitAttack),
      RopeAttack(info.RopeAttack),
      BarAttack(info.BarAttack),
      RandomFireRate(info.RandomFireRate),
      skin(info.skinType) {}
