#include "combat/plane_check.h"

#include "battle/game_events.h"
#include "battle/match_hooks.h"
#include "combat/army.h"
#include "combat/tags.h"
#include "core/events/event_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::EventManager::EventManager;

void PlaneCheck::OnStart() {
    missShot = std::make_shared<MissedShotEvent>();
}

void PlaneCheck::OnTriggerContact(Engine::Collider& other) {
    Engine::SceneObject& o = other.GetSceneObject();
    // Whatever is already on its way out was finished by an earlier contact this frame (a
    // unit whose shapes touched the plane again, a projectile that also hit something): a
    // second death or miss would be announced for one object.
    if (o.IsDestroyScheduled()) return;
    if (o.CompareTag(Tags::kPlayer) || o.CompareTag(Tags::kEnemy)) {
        if (Army* army = o.GetComponent<Army>()) army->OnDie();
        return;
    }
    if (o.CompareTag(Tags::kBullet)) {
        Engine::Destroy(o);
        if (!missShot) missShot = std::make_shared<MissedShotEvent>();
        missShot->turn = match ? match->CurrentTurn() : Turn::None;
        MatchHooks::Missed().Emit(missShot->turn);
        EventManager::Instance().Raise(*missShot);
        // The units have laughed: the match passes the turn at once.
        if (IMatch* m = match.Get()) m->ShotMissed();
        return;
    }
    if (o.CompareTag(Tags::kVinePlayer) || o.CompareTag(Tags::kVineEnemy) ||
        o.CompareTag(Tags::kBarEnemy) || o.CompareTag(Tags::kBarPlayer))
        Engine::Destroy(o);
}
