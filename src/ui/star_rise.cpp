/*
 * Places a star from the rise fraction passed in and keeps no state between calls.
 */
#include "ui/star_rise.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"

namespace StarRise {

void Place(Engine::UiRect& star, float restY, float k, float scale) {
    k = std::clamp(k, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    star.SetAnchoredPosition({star.AnchoredPosition().x, restY - kRise * scale * (1.0f - eased)});
    // At k = 0.5 eased is 0.75, giving 0.7 + 0.225 + 0.25 = 1.175; at 1 the sine term fades out.
    const float swell = 0.7f + 0.3f * eased + 0.25f * std::sin(3.14159265f * k);
    star.GetTransform().SetLocalScale({swell, swell, 1.0f});
}

}  // namespace StarRise
