// `roperumble sandbox`: every prototype scene runs headless, bad input is one line and exit 2,
// the hand switches reach the overlay, and a window comes from the platform the program gives.

#include "app/sandbox_command.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/hand_options.h"
#include "engine/canvas/image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/ui_rect.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene.h"
#include "hand/hand_controller.h"
#include "scenes/hand_overlay.h"
#include "support/run_program.h"

using TestSupport::RunRoperumble;

namespace {

// Checks the sandbox scenes and the hand switches, partly by running the program and partly inside
// the test process. AddHandOptions ties the switches to a HandOptions, ApplyHandOptions copies
// that into HandController's static fields, and the overlay sets itself up from them on its first
// frame. Those fields outlive a test, so the tests that apply options or run the command in this
// process end by resetting them. The reset applies default options and then sets handOffset and
// frameSize, which the options do not cover.
void ResetHandSwitches() {
    App::ApplyHandOptions({});
    HandController::handOffset = {0.0f, 0.0f};
    HandController::frameSize = {9, 16};
}

// Parses a command line the way main does (CLI11 takes the words in reverse).
void Parse(CLI::App& cli, std::vector<std::string> args) {
    // The list is a copy, so reversing it leaves the caller's untouched. CLI11 reads from the
    // back: "--hand-type", "3" must be stored as "3", "--hand-type".
    std::reverse(args.begin(), args.end());
    cli.parse(args);
}

}  // namespace

TEST(SandboxCommand, EverySceneRunsHeadlessFor120Frames) {
    struct Case {
        const char* args;
        const char* outcome;
    };
    // The outcome is the part of the result line particular to each scene. The last case also
    // shows that -12.5 is read as the value of --hand-rotation and not as another switch.
    const Case cases[] = {
        {"sandbox throw --headless --frames 120", "; ball at ("},
        {"sandbox cannon --headless --frames 120", "; predicted 50 points from ("},
        {"sandbox missile --headless --frames 120", "; missile at ("},
        {"sandbox throw --headless", "; ball at ("},  // 120 frames by default
        {"sandbox cannon --headless --hand --hand-follow-mouse --hand-shadow --hand-type 2 "
         "--hand-rotation -12.5 --frame16x9",
         "; predicted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = RunRoperumble(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        // 120 frames in 2.00 s is a fixed step of 1/60 s, so the figure does not depend on how
        // fast the machine runs.
        EXPECT_NE(r.out.find(": 120 frames, 2.00 s of game time"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.outcome), std::string::npos) << r.out;
    }
}

TEST(SandboxCommand, BadInputIsOneLineAndExit2) {
    // Covers a missing, an unknown and a wrongly cased scene, a type below 1, and a frame count of
    // 0. A rotation must be finite as a float: 1e40 is a valid double but lies beyond float's
    // limit of about 3.4e38.
    for (const char* args :
         {"sandbox", "sandbox nope --headless", "sandbox THROW --headless",
          "sandbox throw --headless --hand-type 0", "sandbox throw --headless --hand-type -1",
          "sandbox throw --headless --hand-type two", "sandbox throw --headless --hand-rotation x",
          "sandbox throw --headless --hand-rotation nan",
          "sandbox throw --headless --hand-rotation inf",
          "sandbox throw --headless --hand-rotation 1e40", "sandbox throw --headless --frames 0",
          "sandbox throw --headless --frames many"}) {
        SCOPED_TRACE(args);
        const auto r = RunRoperumble(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(HandOptions, TheSwitchesParseIntoTheOptionsAndBadValuesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        bool valid;
        HandOptions expected;
    };
    // Expected values run in the order show, followMouse, shadow, type, rotation, frame16x9. With
    // no switches the type is 1, not 0. A rotation of 720 is kept as given and not reduced to one
    // turn.
    const Case cases[] = {
        {{}, true, {}},
        {{"--hand"}, true, {true, false, false, 1, 0.0f, false}},
        {{"--hand-follow-mouse", "--hand-shadow", "--frame16x9"},
         true,
         {false, true, true, 1, 0.0f, true}},
        {{"--hand-type", "3", "--hand-rotation", "-45.5"},
         true,
         {false, false, false, 3, -45.5f, false}},
        {{"--hand-rotation=720"}, true, {false, false, false, 1, 720.0f, false}},
        {{"--hand-type", "0"}, false, {}},
        {{"--hand-type", "1.5"}, false, {}},
        {{"--hand-rotation", "x"}, false, {}},
        {{"--hand-rotation", "12deg"}, false, {}},
        {{"--hand-rotation", "-inf"}, false, {}},
        {{"--hand-rotation", ""}, false, {}},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make an empty argument visible in a failure message: "[--hand-rotation][]".
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        CLI::App cli;
        // New for every case, because parsing writes into this object and values from an earlier
        // case would otherwise remain.
        HandOptions options;
        App::AddHandOptions(cli, options);
        if (!c.valid) {
            EXPECT_THROW(Parse(cli, c.args), CLI::ParseError);
            continue;
        }
        ASSERT_NO_THROW(Parse(cli, c.args));
        EXPECT_EQ(options.show, c.expected.show);
        EXPECT_EQ(options.followMouse, c.expected.followMouse);
        EXPECT_EQ(options.shadow, c.expected.shadow);
        EXPECT_EQ(options.type, c.expected.type);
        // Exact comparison works because -45.5 and 720 have exact float representations.
        EXPECT_EQ(options.rotation, c.expected.rotation);
        EXPECT_EQ(options.frame16x9, c.expected.frame16x9);
    }
}

TEST(HandOptions, ApplyingThemSetsTheSwitchesAndReachesAnOverlayAlreadySetUp) {
    // Starts from known values, whatever an earlier test in the same process left in the static
    // fields.
    ResetHandSwitches();
    const HandOptions options{true, true, true, 2, 30.0f, true};
    App::ApplyHandOptions(options);
    EXPECT_TRUE(HandController::isShowHand);
    EXPECT_TRUE(HandController::isHandFollowMouse);
    EXPECT_TRUE(HandController::isHandShadow);
    EXPECT_EQ(HandController::handTypeIndex, 2) << "the type waits for the set-up";
    EXPECT_EQ(HandController::handRotation, 30.0f);
    EXPECT_TRUE(HandController::isFrame16x9);

    {
        // Set up from the switches on its first frame: type 2 is the second picture.
        Engine::Application app;
        HandController* hand = nullptr;
        // The builder hands the overlay out through `hand`, which is null until the scene has been
        // built, so it is read only after Frame().
        Engine::Scenes::Load("Hand",
                             [&hand](Engine::Scene&) { hand = &Scenes::BuildHandOverlay(); });
        app.Frame();
        // handTypeIndex changes meaning at set-up: before it holds the type as given, counted from
        // 1, and afterwards a picture index counted from 0. Type 2 therefore becomes 1, and type 1
        // applied below becomes 0 at once.
        EXPECT_EQ(HandController::handTypeIndex, 1);
        EXPECT_EQ(hand->handImg->sprite.name, Scenes::HandSpriteName(2, true));
        EXPECT_TRUE(hand->handShadow->Enabled());

        // Applied again on the running overlay, the options take effect at once.
        App::ApplyHandOptions({true, false, false, 1, 0.0f, false});
        EXPECT_EQ(HandController::handTypeIndex, 0);
        EXPECT_EQ(hand->handImg->sprite.name, Scenes::HandSpriteName(1, true));
        EXPECT_FALSE(hand->handShadow->Enabled());
        EXPECT_FALSE(hand->handTrans->GetSceneObject().ActiveSelf()) << "no longer following";
    }
    ResetHandSwitches();
}

TEST(SandboxCommand, AWindowComesFromThePlatformTheProgramGives) {
    struct Case {
        const char* what;
        bool opens;
        int exitCode;
    };
    for (const Case c : {Case{"a window", true, 0}, Case{"no display", false, 1}}) {
        SCOPED_TRACE(c.what);
        CLI::App cli;
        App::CommonOptions common;
        App::CommandAction action;
        int opened = 0;
        // Registers the command and the function that makes its platform. Parsing then fills
        // `action`, and the command itself runs only when `action` is called.
        App::AddSandboxCommand(cli, common, action,
                               [&](std::string& error) -> std::unique_ptr<Engine::Platform> {
                                   ++opened;
                                   if (!c.opens) {
                                       // Failure is a null platform with the reason in `error`;
                                       // the command must turn that into one line on stderr and
                                       // exit 1.
                                       error = "no display";
                                       return nullptr;
                                   }
                                   // Takes the window's place, so the path without --headless can
                                   // run where there is no display.
                                   return std::make_unique<Engine::HeadlessPlatform>();
                               });
        Parse(cli, {"sandbox", "missile", "--frames", "5"});
        ASSERT_TRUE(action);
        // Both captures must start before the action runs, and each must be ended by its
        // GetCaptured call before the next case can start another.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(action(), c.exitCode);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // The platform is asked for exactly once, also when it fails, so there is no second try.
        EXPECT_EQ(opened, 1);
        if (c.opens) {
            EXPECT_NE(out.find("sandbox missile: 5 frames"), std::string::npos) << out;
        } else {
            EXPECT_NE(err.find("no display"), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
    ResetHandSwitches();
}
