#pragma once
// The hand overlay's switches as one value: what the command line sets (app/hand_options.h adds
// the flags and applies them) and what a replay file keeps, so a replay shows the hand as it
// was recorded.

struct HandOptions {
    bool show = false;
    bool followMouse = false;
    bool shadow = false;
    int type = 1;
    float rotation = 0.0f;
    bool frame16x9 = false;
};
