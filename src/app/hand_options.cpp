/*
 * Binds the hand overlay's switches to a command and carries the parsed values into
 * HandController. CLI11 keeps references to the HandOptions fields, so that object must outlive
 * parsing. ApplyHandOptions sets the shared statics first, then either picks the type for a later
 * set-up or updates the overlay that has already started.
 */
#include "app/hand_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <string>

#include "app/command.h"
#include "hand/hand_controller.h"
#include "replay/option_ranges.h"

namespace App {

void AddHandOptions(CLI::App& command, HandOptions& options) {
    command.add_flag("--hand", options.show, "Show the hand overlay (H toggles it)");
    command.add_flag("--hand-follow-mouse", options.followMouse,
                     "Keep the hand shown between touches, following the mouse");
    command.add_flag("--hand-shadow", options.shadow, "Give the hand a drop shadow");
    command.add_option("--hand-type", options.type, "Hand type, 1 and up")
        ->transform(WholeNumber(1, kMaxHandType))
        ->type_name("N");
    command.add_option("--hand-rotation", options.rotation, "Turn the hand picture, degrees")
        ->transform(RealNumber(-kMaxHandDegrees, kMaxHandDegrees))
        ->type_name("DEG");
    command.add_flag("--frame16x9", options.frame16x9, "Outline the 9:16 recording frame");
}

void ApplyHandOptions(const HandOptions& options) {
    HandController::isShowHand = options.show;
    HandController::isHandFollowMouse = options.followMouse;
    HandController::isHandShadow = options.shadow;
    HandController::handRotation = options.rotation;
    HandController::isFrame16x9 = options.frame16x9;
    HandController* hand = HandController::Instance();
    // An instance that exists but has not started counts as none: the instance setters below are
    // skipped for it.
    if (!hand || !hand->HasStarted()) {
        HandController::SelectTypeAtSetUp(options.type);
        return;
    }
    hand->SetHandFollowMouse(options.followMouse);
    hand->SetHandShadow(options.shadow);
    hand->SetHandType(options.type);
    // The setter gets whole degrees, with halves rounded away from zero: 12.5 becomes 13 and -12.5
    // becomes -13.
    hand->SetHandRotation(static_cast<int>(std::lround(options.rotation)));
}

}  // namespace App
