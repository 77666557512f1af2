/*
 * Follows the level-loaded signal while enabled and writes the translated number on each label
 * that is set.
 */
#include "ui/level_caption.h"

#include <string>

#include "battle/match_hooks.h"
#include "engine/canvas/text.h"
#include "engine/text/language.h"

// Only the labels are copied; level_ starts at 0 and the copy connects in its own OnEnable.
LevelCaption::LevelCaption(const LevelCaption& other) : Cloneable(other), labels(other.labels) {}

void LevelCaption::OnEnable() {
    loaded_ = MatchHooks::LevelLoaded().Connect<&LevelCaption::OnLevelLoaded>(*this);
}

void LevelCaption::OnDisable() {
    loaded_.Disconnect();
}

void LevelCaption::OnLevelLoaded(std::int32_t level, const LevelData& /*data*/) {
    Show(level);
}

void LevelCaption::Show(std::int32_t level) {
    level_ = level;
    const std::string text = Engine::TrFormat("LEVEL %d", {std::to_string(level)});
    for (const auto& label : labels)
        if (label) label->text = text;
}
