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

    // The player's text size: every caption, UI and world, is drawn this many times its own
    // size (1, 1.25 or 1.5), and never below the smallest readable size.
    static float SizeScale();
    static void SetSizeScale(float scale);
    // The smallest line height drawn, in pixels of a view `viewHeight` pixels tall: 14 pixels
    // at 960, scaled with the view and the text size.
    static constexpr float kSmallestPixelsAt960 = 14.0f;
    static float SmallestPixels(float viewHeight);
};

}  // namespace Engine
