#include "sandbox/missile.h"

#include <algorithm>

#include "combat/physics_util.h"
#include "engine/devices/input.h"
#include "engine/time/time.h"

void Missile::OnStart() {
    position = GetTransform().Position();
    // Without a target it aims where it stands: a climb straight up and back down.
    dest = target ? target->transform.Position() : position;
    velocity =
        PhysicsUtil::GetParabolaInitVelocity(position, dest, gravity, std::max(hight, 0.0f), 0.0f);
}

void Missile::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::T)) isMOve = true;
    if (!isMOve) return;
    const float t = Engine::Time::DeltaTime() * speed;
    position = PhysicsUtil::GetParabolaNextPosition(position, velocity, gravity, t);
    GetTransform().SetPosition(position);
    velocity.y = velocity.y + t * gravity;
    time += t;
}
