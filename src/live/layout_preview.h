#pragma once
// `roperumble data preview LEVEL --out F.png`: a level's formations drawn at rest, as built
// and left to hang for a moment - no match, no opening, no panels - with each slot's key
// written beside its unit or plank, for reviews and pull requests. Offscreen like `shot`: no
// display needed. `--side both` puts the two sides' views next to each other in one picture;
// `--what-falls KEY` outlines what falls if the plank of plank slot KEY broke.

#include <glm/vec2.hpp>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "data/types.h"

class GameData;

namespace App {

struct LayoutPreviewOptions {
    std::string level;  // an asset name ("levels/Level03") or the level number the game plays
    std::string out;
    TeamType side = TeamType::None;  // None: both
    std::optional<float> whatFalls;  // a plank slot's key, of the side shown (player first)
    std::optional<glm::ivec2> size;  // one side's view (else the window's default)
};

// Draws the level of `data` (checked designer data from `assetsDir`, whose names the level may
// be given by) into `options.out`, a file the command has checked it can write. Returns the
// exit code: 0, 1 (no GL, a failed write), 2 (an unknown level or key).
int RunLayoutPreview(const std::string& assetsDir, const std::shared_ptr<GameData>& data,
                     const LayoutPreviewOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
