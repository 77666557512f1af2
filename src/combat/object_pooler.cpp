/*
 * Makes scene objects from templates looked up by name. A spawn picks the name, by enumeration
 * value where there is a list, lets Copy find and instantiate the template, and in most cases has
 * ComponentOf fetch the component to return. Failures are logged and come back as nullptr.
 * CheckTemplates makes the same lookups without creating anything and collects the problems
 * instead of stopping at the first.
 */
#include "combat/object_pooler.h"

#include "combat/army.h"
#include "combat/army_kinds.h"
#include "combat/bar.h"
#include "combat/bullet.h"
#include "combat/effect.h"
#include "combat/fake_shepre.h"
#include "combat/vines.h"
#include "data/unit_kinds.h"
#include "engine/log/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/templates.h"

namespace {

// Entry returns a reference, so its fallback has to outlive the call.
const std::string kNoName;

template <class T>
T* ComponentOf(Engine::SceneObject* copy, const std::string& name) {
    // Copy has already logged the reason, so a second message would only repeat it.
    if (!copy) return nullptr;
    T* c = copy->GetComponent<T>();
    if (!c)
        Engine::Log::Error("Object Pooler: template \"" + name + "\" has no expected component");
    return c;
}

}  // namespace

const std::string& ObjectPooler::Entry(const std::vector<std::string>& list, std::size_t index) {
    // An index past the end yields the empty name, which Copy reports as an entry without a
    // template. A negative enumeration value becomes a huge index and ends up here too.
    return index < list.size() ? list[index] : kNoName;
}

Engine::SceneObject* ObjectPooler::Copy(const std::string& name, const glm::vec3& position,
                                        Engine::SceneObject* parent) const {
    const Engine::SceneObject* tpl = name.empty() ? nullptr : Engine::Templates::Find(name);
    if (!tpl) {
        Engine::Log::Error(name.empty()
                               ? std::string("Object Pooler: no template named for this entry")
                               : "Object Pooler: no template \"" + name + "\"");
        return nullptr;
    }
    // Created as a root first, so that the position is taken in world space; attaching it
    // afterwards keeps that placement whatever the parent's own transform.
    Engine::SceneObject& copy =
        Engine::Instantiate(*tpl, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    if (parent) copy.SetParent(parent, true);
    return &copy;
}

Army* ObjectPooler::SpawnArmy(ArmyType armyType, const glm::vec3& anrchoPos,
                              Engine::SceneObject* parent) const {
    const std::string& name = Entry(armyList, static_cast<std::size_t>(armyType));
    return ComponentOf<Army>(Copy(name, anrchoPos, parent), name);
}

Bar* ObjectPooler::SpawnBar(const glm::vec3& anrchoPos, Engine::SceneObject* parent) const {
    // Inside this class plain Bar is the string field with the template name, so the component
    // class needs the leading colons.
    return ComponentOf<::Bar>(Copy(Bar, anrchoPos, parent), Bar);
}

Vines* ObjectPooler::SpawnVine(const glm::vec3& anrchoPos, Engine::SceneObject* parent) const {
    return ComponentOf<Vines>(Copy(Vine, anrchoPos, parent), Vine);
}

Engine::SceneObject* ObjectPooler::SpawnBullet(BulletType bullet, const glm::vec3& anchorPos,
                                               Engine::SceneObject* parent) const {
    // No component is looked up here, so a template without a projectile class goes unnoticed at
    // this point; CheckTemplates is what tests for Egg and Stone.
    return Copy(Entry(Bullets, static_cast<std::size_t>(bullet)), anchorPos, parent);
}

FakeShepre* ObjectPooler::SpawnFakeShpere(const glm::vec3& anrchoPos,
                                          Engine::SceneObject* /*parent*/) const {
    return ComponentOf<FakeShepre>(Copy(fakeShpere, anrchoPos, nullptr), fakeShpere);
}

void ObjectPooler::SpawnEffect(EffectType type, const glm::vec3& pos,
                               Engine::SceneObject* /*parent*/) const {
    // The copy is not handed back, so its removal rests on the Effect component that
    // CheckTemplates demands of the template.
    Copy(Entry(EffectList, static_cast<std::size_t>(type)), pos, nullptr);
}

void ObjectPooler::DestroyArmy(Engine::SceneObject& go) const {
    Engine::Destroy(go);
}
void ObjectPooler::DestroyBar(Engine::SceneObject& go) const {
    Engine::Destroy(go);
}
void ObjectPooler::DestroyVine(Engine::SceneObject& go) const {
    Engine::Destroy(go);
}
void ObjectPooler::DestroyBullet(Engine::SceneObject& go) const {
    Engine::Destroy(go);
}
void ObjectPooler::DestroyFakeShpere(Engine::SceneObject& go) const {
    Engine::Destroy(go);
}

std::vector<ObjectPooler::TemplateProblem> ObjectPooler::CheckTemplates() const {
    std::vector<TemplateProblem> problems;
    // Reports at most one problem per name: empty, then unknown, then lacking the component. The
    // test in `carries` runs only on a template that was found.
    auto check = [&problems](const std::string& pointer, const std::string& name,
                             const char* component, auto carries) {
        if (name.empty()) {
            problems.push_back({pointer, "no template named"});
            return;
        }
        const Engine::SceneObject* tpl = Engine::Templates::Find(name);
        if (!tpl) {
            problems.push_back({pointer, "template \"" + name + "\" does not exist"});
        } else if (!carries(*tpl)) {
            problems.push_back(
                {pointer, "template \"" + name + "\" has no " + component + " on its root"});
        }
    };
    // A list that stops short is one fault, not one per entry it lacks.
    auto entries = [&problems](const char* field, const std::vector<std::string>& list,
                               std::size_t last, std::string_view what) {
        // `last` is an index, not a count: with 2 the list needs three entries. Callers index the
        // list unchecked, so they must do it only after a true result.
        if (list.size() > last) return true;
        problems.push_back(
            {std::string("/") + field, std::to_string(list.size()) + " entries, but entries 1 to " +
                                           std::to_string(last) + " name the " + std::string(what) +
                                           " templates (entry 0 stands for None)"});
        return false;
    };
    // The argument is a typed null pointer that only conveys the component type; it is never
    // dereferenced.
    auto has = [](auto* probe) {
        using T = std::remove_pointer_t<decltype(probe)>;
        return [](const Engine::SceneObject& o) { return o.GetComponent<T>() != nullptr; };
    };
    // The number of kinds serves as the highest index, so the kinds' values have to lie between 1
    // and that number for the unchecked armyList[entry] below to stay in range.
    if (entries("armyList", armyList, UnitKinds().size(),
                UnitKindNames(&UnitKind::name, " and "))) {
        for (const UnitKind& kind : UnitKinds()) {
            const auto entry = static_cast<std::size_t>(kind.kind);
            const std::string kindName(kind.name);
            check("/armyList/" + std::to_string(entry), armyList[entry], kindName.c_str(),
                  [type = kind.kind](const Engine::SceneObject& o) {
                      // Having an Army is not enough: a template of another unit kind in this
                      // entry must be reported too, hence the comparison of kinds.
                      const Army* a = o.GetComponent<Army>();
                      return a && KindOf(*a) == type;
                  });
        }
    }
    if (entries("EffectList", EffectList, 2, "hit and plank-break effect")) {
        // Starts at 1 because entry 0 may stay empty.
        for (int e = 1; e <= 2; ++e)
            check("/EffectList/" + std::to_string(e), EffectList[static_cast<std::size_t>(e)],
                  "Effect", has(static_cast<Effect*>(nullptr)));
    }
    // The game throws entry 1 (the player's) and entry 2 (the enemy's).
    if (entries("Bullets", Bullets, 2, "Egg and Stone projectile")) {
        check("/Bullets/1", Bullets[1], "Egg", has(static_cast<Egg*>(nullptr)));
        check("/Bullets/2", Bullets[2], "Stone", has(static_cast<Stone*>(nullptr)));
    }
    // These are single names, not lists, so no length check comes first.
    check("/Bar", Bar, "Bar", has(static_cast<::Bar*>(nullptr)));
    check("/Vine", Vine, "Vines", has(static_cast<Vines*>(nullptr)));
    check("/fakeShpere", fakeShpere, "FakeShepre", has(static_cast<FakeShepre*>(nullptr)));
    return problems;
}
