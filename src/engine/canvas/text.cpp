#include "engine/canvas/text.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float sizeScale = 1.0f;
}

float Text::SizeScale() {
    return sizeScale;
}

void Text::SetSizeScale(float scale) {
    // Anything but a sensible size keeps the designers' own.
    sizeScale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 3.0f) : 1.0f;
}

float Text::SmallestPixels(float viewHeight) {
    return kSmallestPixelsAt960 * std::max(viewHeight, 0.0f) / 960.0f * sizeScale;
}

}  // namespace Engine
