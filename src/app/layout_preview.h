#pragma once
// `roperumble data preview LEVEL --out F.png`: a level's formations drawn at rest, as built
// and left to hang for a moment - no match, no opening, no panels - with each slot's key
// written beside its unit or plank, for reviews and pull requests. Offscreen like `shot`: no
// display needed. `--side both` puts the two sides' views next to each other in one picture;
// `--what-falls KEY` outlines what falls if the plank of plank slot KEY broke.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/command.h"
#include "data/types.h"

namespace App {

struct LayoutPreviewOptions {
    std::string level;  // an asset name ("levels/Level03") or the level number the game plays
    std::string out;
    TeamType side = TeamType::None;  // None: both
    std::optional<float> whatFalls;  // a plank slot's key, of the side shown (player first)
    std::string size;                // one side's view, "WxH"
};

// Returns the exit code: 0, 1 (no GL, a failed write), 2 (bad data, an unknown level or key).
int RunLayoutPreview(const CommonOptions& common, const LayoutPreviewOptions& options,
                     std::ostream& out, std::ostream& err);

}  // namespace App
