#pragma once
// ObjectPooler: the data asset that names the templates of the game's dynamic objects (units,
// ropes, planks, projectiles, effects, the decoy weight) and makes copies of them. Despite its
// name it keeps no pool: every spawn instantiates, every destroy destroys.
//
// The arrays are indexed by the enumeration value itself, so entry 0 stands for None. A
// template is named, and found in the engine's Templates when it is spawned; CheckTemplates
// says, before play starts, whether every name leads to a template with the right component.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "data/object_pooler_data.h"
#include "data/types.h"

namespace Engine {
class SceneObject;
}
class Army;
class Bar;
class Vines;
class FakeShepre;

// The names (armyList, EffectList, Bullets, Bar, Vine, fakeShpere) are the asset's.
class ObjectPooler : public ObjectPoolerData {
public:
    ObjectPooler() = default;
    explicit ObjectPooler(const ObjectPoolerData& names) : ObjectPoolerData(names) {}

    // Each makes one copy of its template at the world position with no turn. With a parent
    // the copy becomes its child keeping that world position; SpawnFakeShpere and SpawnEffect
    // ignore the parent (their copies are root objects). A missing template or component is
    // logged as an error and gives nullptr (CheckTemplates keeps that from happening in play).
    ::Army* SpawnArmy(ArmyType armyType, const glm::vec3& anrchoPos,
                      Engine::SceneObject* parent) const;
    ::Bar* SpawnBar(const glm::vec3& anrchoPos, Engine::SceneObject* parent) const;
    Vines* SpawnVine(const glm::vec3& anrchoPos, Engine::SceneObject* parent) const;
    // The projectile's object: its behaviour class belongs to the projectiles.
    Engine::SceneObject* SpawnBullet(BulletType bullet, const glm::vec3& anchorPos,
                                     Engine::SceneObject* parent) const;
    FakeShepre* SpawnFakeShpere(const glm::vec3& anrchoPos, Engine::SceneObject* parent) const;
    void SpawnEffect(EffectType type, const glm::vec3& pos, Engine::SceneObject* parent) const;

    // End-of-frame destruction of the object.
    void DestroyArmy(Engine::SceneObject& go) const;
    void DestroyBar(Engine::SceneObject& go) const;
    void DestroyVine(Engine::SceneObject& go) const;
    void DestroyBullet(Engine::SceneObject& go) const;
    void DestroyFakeShpere(Engine::SceneObject& go) const;

    // One fault per template that is named but missing, or lacks the component its spawn
    // returns (a unit template must carry the Army kind of its index), with the JSON pointer of
    // its field in the asset; empty when all is well. Entries 0 (None) may stay empty; every
    // other entry the game asks for must be set.
    struct TemplateProblem {
        std::string pointer;  // "/armyList/2"
        std::string message;
    };
    std::vector<TemplateProblem> CheckTemplates() const;

private:
    Engine::SceneObject* Copy(const std::string& name, const glm::vec3& position,
                              Engine::SceneObject* parent) const;
    static const std::string& Entry(const std::vector<std::string>& list, std::size_t index);
};
