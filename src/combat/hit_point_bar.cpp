/*
 * Reduces current and full hit points to one percentage, from which Refresh derives the label, the
 * fill's width and whether the bar is hidden.
 */
#include "combat/hit_point_bar.h"

#include <cmath>
#include <limits>

#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"

namespace HitPointBar {

float Percent(std::int32_t hp, std::int32_t full) {
    const float ratio = static_cast<float>(hp) / static_cast<float>(full);
    return ratio * 100.0f;
}

std::string Text(float percent) {
    std::int64_t whole = 0;
    // NaN fails both range tests below, so without this branch it would reach the integer cast,
    // where it has no defined result.
    if (std::isnan(percent)) {
        whole = 0;
    } else if (percent >= 2147483647.0f) {
        whole = std::numeric_limits<std::int32_t>::max();
    } else if (percent <= -2147483648.0f) {
        whole = std::numeric_limits<std::int32_t>::min();
    } else {
        // With 1 of 200 hit points the percentage is 0.5, so the label reads "0%" while the bar
        // stays visible.
        whole = static_cast<std::int64_t>(std::trunc(percent));
    }
    return std::to_string(whole) + "%";
}

void Refresh(std::int32_t hp, std::int32_t full, Engine::TextLabel* text, Engine::SceneObject* fill,
             Engine::SceneObject* bar) {
    const float p = Percent(hp, full);
    if (text) text->text = Text(p);
    if (fill) fill->transform.SetLocalScale({p / 100.0f, 1.0f, 1.0f});
    // This only ever hides: showing the bar is left to the caller.
    if (bar && p <= 0.0f) bar->SetActive(false);
}

}  // namespace HitPointBar
