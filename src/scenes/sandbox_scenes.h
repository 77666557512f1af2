#pragma once
// The three prototype scenes (what an editor would have laid out), each with a ground, a main
// camera and the hand overlay:
//   throw   — a ball parked on the left that a finger drag throws like a sling, with the dotted
//             preview, a few loose balls and two trees placed by their spawners;
//   cannon  — a cannon on the left aiming up-right, its muzzle's predicted flight drawn as a
//             line, a roof marker on the right;
//   missile — a missile on the left that the key T launches on its arc toward a target on the
//             right.

#include <optional>
#include <string_view>

namespace Engine {
class LineRenderer;
class SceneObject;
}  // namespace Engine
class Ball;
class BallSpawner;
class Cannon;
class InputTest;
class Missile;
class Projectile;
class TreeSpawner;
class Trajectory;

namespace Scenes {

enum class SandboxKind { Throw, Cannon, Missile };

// "throw", "cannon" or "missile"; nothing for any other name.
std::optional<SandboxKind> SandboxKindNamed(std::string_view name);
const char* SandboxName(SandboxKind kind);

// "SandboxBall", "SandboxTree" and the preview's "Dot".
void RegisterSandboxTemplates();

struct SandboxScene {
    SandboxKind kind = SandboxKind::Throw;
    // throw
    InputTest* input = nullptr;
    Ball* ball = nullptr;
    Trajectory* trajectory = nullptr;
    BallSpawner* ballSpawner = nullptr;
    TreeSpawner* treeSpawner = nullptr;
    // cannon
    Cannon* cannon = nullptr;
    Projectile* projectile = nullptr;
    Engine::LineRenderer* line = nullptr;
    // missile
    Missile* missile = nullptr;
    Engine::SceneObject* target = nullptr;
};

// Builds one into the current scene (call from a scene builder, templates registered first).
SandboxScene BuildSandboxScene(SandboxKind kind);

}  // namespace Scenes
