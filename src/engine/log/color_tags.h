#pragma once
// Rich-text colour tags as the game writes them in its debug lines: "<color=cyan>5</color>",
// or a hex colour "<color=#ff0000>" (also #rgb, #rgba, #rrggbbaa). The log keeps them in the
// text; only the terminal shows them as colours.

#include <string>
#include <string_view>

namespace Engine {

// ansi = true: tags become terminal colour escapes (a closing tag restores the enclosing
// colour); ansi = false: tags are removed. A tag that is unknown, malformed or has no partner
// stays in the text as written, so nothing the game logs is ever lost or garbled.
std::string RenderColorTags(std::string_view text, bool ansi);

// The same, for text drawn on top of an outer colour (a warning line in yellow): every closing
// tag goes back to `outerEscape` instead of the terminal default. Only used with ansi = true.
std::string RenderColorTags(std::string_view text, bool ansi, std::string_view outerEscape);

}  // namespace Engine
