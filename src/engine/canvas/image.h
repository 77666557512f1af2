#pragma once
// Image: a UI graphic showing a sprite tinted by its colour (the plain colour without one).

#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"

namespace Engine {

class Image : public Cloneable<Image, Graphic> {
public:
    Sprite sprite;
};

}  // namespace Engine
