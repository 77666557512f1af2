#pragma once
// ImpactFeedback: what a player sees a hit do, beside the hit effect the projectile spawns —
// the damage dealt rising from the object hit and fading, wood splinters flying off a plank
// that breaks, and the snapped end of a rope that breaks falling away. It only watches the
// match (the hit and break hooks) and draws: its pieces have no bodies or colliders, follow
// fixed paths and draw no random numbers, so a match plays the same with it.
//
// Everything it shows comes from pools made on its first frame and reused, so a hit allocates
// nothing.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "battle/support_kind.h"
#include "core/events/signal.h"
#include "data/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
class TextLabel;
}  // namespace Engine

class ImpactFeedback : public Engine::Cloneable<ImpactFeedback> {
public:
    static constexpr int kNumbers = 6;
    static constexpr int kPieces = 16;
    static constexpr float kNumberSeconds = 1.2f;
    static constexpr float kPieceSeconds = 1.6f;

    ImpactFeedback() = default;
    ImpactFeedback(const ImpactFeedback& other);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Shows `damage` rising from `at` (world units).
    void ShowDamage(std::int32_t damage, glm::vec3 at);
    // Wood splinters bursting from a broken plank's middle.
    void Splinters(glm::vec3 at);
    // A rope's end falling from `at`, hanging along `along` (a unit vector).
    void SnappedEnd(glm::vec3 at, glm::vec3 along);

    // The damage numbers on screen now, for tests: their texts.
    std::vector<std::string_view> NumbersShown() const;

private:
    struct Number {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Ref<Engine::TextLabel> label;
        glm::vec3 from{0.0f};
        float age = -1.0f;  // < 0: free
    };
    struct Piece {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Ref<Engine::MeshRenderer> look;
        glm::vec3 velocity{0.0f};
        float spin = 0.0f;  // radians per second about the view axis
        float angle = 0.0f;
        float age = -1.0f;
    };

    void OnHit(Turn side, std::string_view tag, std::int32_t damage,
               const Engine::SceneObject& target);
    void OnSupportBroke(SupportKind kind, std::string_view tag);
    Piece* FreePiece();
    void Launch(Piece& p, glm::vec3 at, glm::vec3 size, glm::vec4 colour, glm::vec3 velocity,
                float angle, float spin);

    std::array<Number, kNumbers> numbers_;
    std::array<Piece, kPieces> pieces_;
    int nextNumber_ = 0;
    int nextPiece_ = 0;
    bool built_ = false;
    // The object of the hit being resolved: a break announced inside it happened there.
    Engine::Ref<Engine::SceneObject> resolving_;
    std::uint64_t resolvingFrame_ = 0;
    std::vector<glm::vec3> ropePoints_;
    Corvane::Core::Runtime::EventManager::ScopedConnection hits_, breaks_;
};
