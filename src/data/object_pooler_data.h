#pragma once
// ObjectPoolerData: the template names of the object spawner's asset ("ObjectPooler"), by
// position: armyList by ArmyType (1 Chicken, 2 Kong, ... as in unit_kinds.h), EffectList by
// EffectType (1 Hit, 2 DayDut), Bullets by BulletType (1 Egg, 2 Stone); entry 0 stands for None.
// The spawner itself (combat/object_pooler.h) makes the copies.

#include <string>
#include <vector>

struct ObjectPoolerData {
    std::vector<std::string> armyList;
    std::vector<std::string> EffectList;
    std::vector<std::string> Bullets;
    std::string Bar;
    std::string Vine;
    std::string fakeShpere;
};
