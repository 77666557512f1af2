#pragma once
// The pieces the screen's panels are laid out from, on the 1080 × 1920 canvas: rectangles,
// pictures, captions with their soft shadow, animated elements, buttons. Positions are canvas
// units from the anchor, y up.

#include <glm/glm.hpp>
#include <string>

namespace Engine {
class Button;
class Canvas;
class Image;
class SceneObject;
class Text;
class UIElement;
enum class UiAnimationKind;
}  // namespace Engine

namespace Scenes {

inline constexpr glm::vec4 kButtonColour{1.0f, 0.72f, 0.15f, 1.0f};
inline constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};

// A root canvas for a layout made on the 1080 × 1920 canvas: it keeps that height on any screen
// and widens on a wider one (a landscape window), so what is anchored to an edge follows it.
Engine::Canvas& ScreenCanvas(const std::string& name);
// A rectangle under `parent`: anchored at `anchor` (both anchors equal), pivot centred.
Engine::SceneObject& Box(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size);
// A rectangle spanning its parent's width, `height` tall, at the top (1) or bottom (0).
Engine::SceneObject& Band(Engine::SceneObject& parent, const std::string& name, float edge,
                          float height);
Engine::SceneObject& FullScreen(Engine::SceneObject& parent, const std::string& name);
// The named sprite (empty: the plain colour) filling the object's rectangle.
Engine::Image& Picture(Engine::SceneObject& o, const std::string& sprite, glm::vec4 colour,
                       glm::vec2 size, bool takesTouches = false);
// A white caption filling `parent`, `size` canvas units tall (shrunk to fit its width).
Engine::Text& Label(Engine::SceneObject& parent, const std::string& text, float size);
Engine::UIElement& Animated(Engine::SceneObject& o, Engine::UiAnimationKind kind);
// A button: a picture in the button colour with a caption.
Engine::Button& MakeButton(Engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& sprite,
                           const std::string& caption);

}  // namespace Scenes
