#pragma once
// How a star won comes into view, on the result and on the level grid alike: it climbs into its
// place from a little below, swelling past its size before it settles.

namespace Engine {
class UiRect;
}

namespace StarRise {

inline constexpr float kRise = 70.0f;  // canvas units a star climbs (at its full size)

// Places the star at `k` of its rise (0 below and small, 1 at rest at `restY`); `scale` is the
// star's size at rest relative to the result's.
void Place(Engine::UiRect& star, float restY, float k, float scale = 1.0f);

}  // namespace StarRise
