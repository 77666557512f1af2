#pragma once
// UiManager: the UI package's shared services. For now the background queue: copies of one
// background panel, made ahead so a screen can take one without building it.
//
// PrepareBackgroundQueue remembers the background and the parent, replaces the queue with a
// new empty one and, unless the background is missing, puts `count` copies of it under the
// parent into the queue. The copies wait hidden (instantly, so nothing animates and a waiting
// background never covers the panels or takes their touches).

#include <cstddef>

#include "engine/scene/ref.h"

namespace Engine {

class SceneObject;
class UIElement;

class UiManager {
public:
    static constexpr int kBackgroundQueueSize = 3;

    static void PrepareBackgroundQueue(UIElement* background, SceneObject* parent,
                                       int count = kBackgroundQueueSize);

    static UIElement* Background();
    static SceneObject* BackgroundParent();
    // Copies waiting in the queue (destroyed ones no longer count).
    static std::size_t BackgroundQueueCount();
    // The next waiting copy, or a new one when none waits (nullptr without a background).
    // It stays hidden: the caller shows it.
    static UIElement* TakeBackground();
    // Hides a copy (instantly) and puts it back at the end of the queue.
    static void ReturnBackground(UIElement& background);
};

}  // namespace Engine
