#pragma once
// Text: a UI label. Labels are not raycast targets unless a designer makes them one, so a
// caption never steals a touch from the control beside it (one on a button still counts as
// part of that button when it is a target).

#include <string>

#include "engine/canvas/graphic.h"

namespace Engine {

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.0f;  // canvas units
};

}  // namespace Engine
