/*
 * The throw is one routine cut in two by a wait. What it needs from the shooter is copied before
 * the wait, so the second half can finish without the shooter. The aim then decides whether
 * anything is spawned and whether it is steered or pushed, and a launch record of the path taken
 * goes out through MatchHooks.
 */
#include "level/shot.h"

#include <memory>
#include <utility>

#include "battle/match_hooks.h"
#include "camera/camera_controller.h"
#include "combat/army.h"
#include "combat/bullet.h"
#include "combat/object_pooler.h"
#include "core/utils/wait_utils.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

using Corvane::Core::Runtime::Utils::WaitUtils;

namespace Shot {
namespace {
constexpr float kThrownGravityScale = 1.0f;  // the egg's
}  // namespace

BulletType ProjectileOf(TeamType side) {
    return side == TeamType::Enemy ? BulletType::Stone : BulletType::Egg;
}

Engine::Routine Throw(Engine::Ref<IMatch> match, std::shared_ptr<const ObjectPooler> pooler,
                      Engine::Ref<Army> shooter, TeamType side,
                      std::function<std::optional<ShotAim>()> aim) {
    if (shooter) shooter->Attack();
    glm::vec3 from =
        shooter && shooter->posShot ? shooter->posShot->transform.Position() : glm::vec3(0.0f);
    std::shared_ptr<ArmyInfo> info = shooter ? shooter->armyInfo : nullptr;
    // In the launch record 0 stands for no shooter, as it does for a target that is not an Army.
    const std::int32_t shooterId = shooter ? shooter->Id : 0;
    co_await WaitUtils::Wait0p8Sec;

    // A shooter still present throws from where its hand is now; otherwise the point read before
    // the wait stands.
    if (shooter && shooter->posShot) from = shooter->posShot->transform.Position();
    const std::optional<ShotAim> how = aim ? aim() : std::nullopt;
    // Leaves before ShotFired, so the match is not told of a shot that was called off.
    if (!how) co_return;
    if (match) match->ShotFired();
    Engine::SceneObject* object =
        pooler ? pooler->SpawnBullet(ProjectileOf(side), from, nullptr) : nullptr;
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (!bullet) co_return;
    bullet->SetInfo(match ? match->CurrentTurn() : Turn::None, std::move(info));
    bullet->match = match;
    if (CameraController* cameras = CameraController::Instance()) cameras->SetFollowBullet(object);

    ShotLaunch launch{.side = bullet->turn, .shooter = shooterId, .from = from};
    if (Engine::SceneObject* target = how->target.Get()) {
        bullet->SetInfoEnemy(*target, how->miss);
        launch.steered = true;
        const Army* aimed = target->GetComponent<Army>();
        launch.target = aimed ? aimed->Id : 0;
        launch.targetPosition = target->transform.Position();
        // Read after SetInfoEnemy, which gives the bullet the target and miss offset.
        launch.aimPoint = bullet->Destination();
    } else {
        // A pushed throw flies under gravity whichever projectile it is: the enemy's stone,
        // made to be steered on its own arc, falls like the egg when a second player throws it.
        if (Engine::RigidBody* body = bullet->rb.Get()) body->gravityScale = kThrownGravityScale;
        bullet->Push(how->force);
        launch.force = how->force;
    }
    MatchHooks::ShotLaunched().Emit(launch);
}

}  // namespace Shot
