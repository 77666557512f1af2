// Replay files: what is written reads back to the same bits, and a damaged file is one line
// saying where, never a crash.

#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/hand_options.h"
#include "support/temp_dir.h"

namespace {

using App::ParseReplay;
using App::Replay;
using App::ReplayMatch;
using Kind = Engine::PlatformEvent::Kind;

// Runs the replay text format both ways. Sample builds a two-match replay in memory, and the tests
// send it through ReplayText and ParseReplay, or through SaveReplay and LoadReplay, and compare
// what comes back. Other tests write the text by hand from a shared prefix and add one fault to
// it. A parse or load that fails gives an empty optional and leaves its reason in the error string
// passed in. The tests that need files work in a temporary folder of their own, and two of them
// follow the designer data's hash and the build family kept with a recording.
Replay Sample() {
    Replay r;
    r.programVersion = "1.2.3";
    r.dataHash = 0x0123456789abcdefull;
    ReplayMatch window;
    window.kind = App::ReplayKind::Window;
    window.level = 7;
    // The largest unsigned 64-bit value, 2^64 - 1: a reader going through a signed integer or a
    // double would not give it back.
    window.seed = 18446744073709551615ull;
    window.digest = 0xfedcba9876543210ull;
    window.hand.show = true;
    window.hand.type = 3;
    window.hand.rotation = -12.5f;
    window.debugKeys = false;
    window.whatFalls = true;
    window.difficulty = Difficulty::Hard;
    window.twoPlayers = true;
    window.lesson = true;
    window.settings = {{"g_l", 7}, {"g_l_max", 9}, {"g_l_result_3", 2}};
    Engine::InputRecording& in = window.input;
    in.AddFrame(1.0 / 60.0, {540, 960}, {});
    // Values such as 0.0173459832 and 270.123456f have no exact binary form, and 1e-7f is far
    // below 1, so a writer printing too few digits would change them on the way back.
    in.AddFrame(0.0173459832, {540, 960}, {{Kind::PointerDown, 0, {270.123456f, 1e-7f}}});
    Engine::PlatformEvent key{Kind::KeyDown};
    key.key = Engine::KeyCode::Digit4;
    Engine::PlatformEvent resize{Kind::Resize};
    resize.size = {720, 1280};
    // Three events of different kinds share one frame, and the frame's screen size agrees with the
    // resize among them. The round trip compares events by index, so their order inside a frame
    // has to survive too.
    in.AddFrame(0.0173459832, {720, 1280}, {key, resize, {Kind::FingerMove, 3, {-1.5f, 2.25f}}});
    // A delta of exactly 0 is a legal frame, and these three events carry nothing beyond their
    // kind.
    in.AddFrame(0.0, {720, 1280}, {{Kind::Pause}, {Kind::Resume}, {Kind::Quit}});
    // push_back copies the match, so the frames added through the reference in must be there
    // before this line.
    r.matches.push_back(window);
    // This match leaves its kind, hand, settings and digest as they are constructed, so the round
    // trip also covers fields nobody set.
    ReplayMatch sim;
    sim.level = 2;
    sim.seed = 0;
    sim.input.AddFrame(1.0 / 60.0, {1080, 1920}, {});
    r.matches.push_back(sim);
    return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
    const Replay r = Sample();
    std::string error;
    const auto back = ParseReplay(App::ReplayText(r), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->programVersion, r.programVersion);
    EXPECT_EQ(back->dataHash, r.dataHash);
    // The loop below indexes both lists up to 2, so a wrong count has to stop the test here.
    ASSERT_EQ(back->matches.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ReplayMatch& a = r.matches[i];
        const ReplayMatch& b = back->matches[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_EQ(a.digest, b.digest);
        EXPECT_EQ(a.hand.show, b.hand.show);
        EXPECT_EQ(a.hand.type, b.hand.type);
        // EXPECT_EQ on floats allows no tolerance, unlike EXPECT_FLOAT_EQ, so a turn that lost its
        // last digit fails.
        EXPECT_EQ(a.hand.rotation, b.hand.rotation);
        EXPECT_EQ(a.settings, b.settings);
        EXPECT_EQ(a.debugKeys, b.debugKeys);
        EXPECT_EQ(a.whatFalls, b.whatFalls);
        EXPECT_EQ(a.difficulty, b.difficulty);
        EXPECT_EQ(a.twoPlayers, b.twoPlayers);
        EXPECT_EQ(a.lesson, b.lesson);
        EXPECT_EQ(a.input.frames, b.input.frames);
        // ASSERT and not EXPECT: the loop runs to the length of a, and a shorter b would be read
        // past its end.
        ASSERT_EQ(a.input.deltas.size(), b.input.deltas.size());
        for (std::size_t d = 0; d < a.input.deltas.size(); ++d) {
            EXPECT_EQ(a.input.deltas[d].frame, b.input.deltas[d].frame);
            EXPECT_EQ(a.input.deltas[d].seconds, b.input.deltas[d].seconds);  // the same bits
        }
        ASSERT_EQ(a.input.screens.size(), b.input.screens.size());
        ASSERT_EQ(a.input.events.size(), b.input.events.size());
        for (std::size_t e = 0; e < a.input.events.size(); ++e) {
            EXPECT_EQ(a.input.events[e].frame, b.input.events[e].frame);
            EXPECT_TRUE(a.input.events[e].event == b.input.events[e].event) << e;
        }
    }
    // Deltas and sizes only where they change: the repeated delta is one line.
    EXPECT_EQ(r.matches[0].input.deltas.size(), 3u);
}

// Takes a prefix that is correct so far, adds one fault, and checks both that the parse fails and
// that the message points at the fault.
TEST(ReplayFile, ADamagedFileIsOneLineSayingWhereAndWhat) {
    const std::string head = "roperumble-replay 1\nprogram 0.1.0\ndata 0123456789abcdef\n";
    const std::string match = "match sim level 1 seed 5 frames 10 digest 0000000000000001\n";
    const std::string hand = "hand 0 0 0 1 0 0\n";
    const std::string body = "dt 0 0.016666666666666666\nscreen 0 1080 1920\n";
    const std::string good = head + match + hand + body;
    // The second member is a fragment to look for, not the whole message. Several cases sit just
    // past a limit: 2147483648 is one more than a signed 32-bit integer holds, and frame 10 is one
    // past the last of 10 frames. The case with a zero byte gives its length, because a string
    // built from a plain literal would end at that byte.
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {"roperumble-replay 1\n", "line 1: the file ends before its header does"},
        {"PK\x03\x04 zip\n", "line 1: not a replay file"},
        {"roperumble-replay 2\n",
         "line 1: made in replay format version 2; this program reads "
         "version 1"},
        {"roperumble-replay 1\nprogram\n", "line 2: expected 'program VERSION'"},
        {"roperumble-replay 1\nprogram 1\ndata 12zz\n", "line 3: the data hash is not 16 hex"},
        {head, "holds no match"},
        {head + "match sim level 1\n", "line 4: a match line is"},
        {head + "match cloud level 1 seed 5 frames 10 digest 0000000000000001\n",
         "unknown match kind 'cloud'"},
        {head + "match sim level 2147483648 seed 5 frames 10 digest 0000000000000001\n",
         "the level 2147483648 is out of range"},
        {head + "match sim level 1 seed -5 frames 10 digest 0000000000000001\n",
         "the seed is not a number"},
        {head + "match sim level 1 seed 5 frames 99999999999 digest 0000000000000001\n",
         "the frame count 99999999999 is out of range"},
        {head + match + "dt 0 0.1\n", "line 5: expected the hand line"},
        {head + match + "hand 2 0 0 1 0 0\n", "the hand's show switch 2 is out of range"},
        {good, "line 7: the file ends inside a match (cut short?)"},
        {good + "dt 10 0.02\nend\n", "line 8: the frame 10 is out of range (0 to 9)"},
        {good + "down 5 0 1 1\ndown 4 0 1 1\nend\n", "line 9: frame 4 comes after frame 5"},
        {good + "dt 1 nan\nend\n", "the frame delta is not finite"},
        {good + "dt 1 -0.5\nend\n", "the frame delta -0.5 is out of range"},
        {good + "dt 1 1e400\nend\n", "the frame delta 1e400 is out of range"},
        {good + "down 1 0 1e30 5\nend\n", "x 1e30 is out of range"},
        {good + "down 1 0 5\nend\n", "'down' takes 4 numbers"},
        {good + "down 1 999 5 5\nend\n", "the finger 999 is out of range"},
        {good + "key-down 1 300\nend\n", "the key 300 is out of range"},
        {good + "screen 1 0 1920\nend\n", "the screen width 0 is out of range"},
        {good + "teleport 1 0 0\nend\n", "unknown entry 'teleport'"},
        {head + match + hand + "setting g/l 2\n", "a setting's name is letters, digits and '_'"},
        {head + match + hand + "setting g_l 2147483648\n", "the setting's value 2147483648 is out"},
        {head + match + hand + "debug-keys 3\n", "the debug keys switch 3 is out of range"},
        {head + match + hand + "difficulty hard\n", "a difficulty line is 'difficulty EASY|"},
        {head + match + hand + "two-players 2\n", "the two-players switch 2 is out of range"},
        {good + "setting g_l 2\nend\n", "line 8: a setting line comes after the match's input"},
        {good + "quit 1 7\nend\n", "'quit' takes 1 numbers"},
        {good + "up 1 0 5 5" + std::string(300, ' ') + "\nend\n", "line 8: the line is too long"},
        {good + "up 1 0 5\r\nend\n", "a character replay files never have"},
        {good + std::string("up 1 0 5\0 5\nend\n", 14), "a character replay files never have"},
        {head + match + hand + "screen 0 1080 1920\nend\n", "no frame delta or no screen size"},
        {head + match + hand + "dt 3 0.1\nend\n", "the first frame delta is not at frame 0"},
        {head + "match sim level 1 seed 5 frames 0 digest 0000000000000001\n" + hand +
             "dt 0 0.1\nend\n",
         "a match with no frames has no input"},
        {head + "build wasm32 musl\n" + match, "line 4: a build line is 'build FAMILY'"},
        {head + "build x86_64-glibc\nbuild wasm32-musl\n", "line 5: expected a match line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The message holds no line break at all, not even a closing one.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    std::string error;
    // The same prefix closed by an end line does parse, which shows that the cases above fail
    // because of what they added. It has no difficulty or two-players line, so both fields take
    // their fallback values.
    const auto old = ParseReplay(good + "end\n", error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->matches[0].difficulty, Difficulty::Normal) << "a file from before difficulty";
    EXPECT_FALSE(old->matches[0].twoPlayers);
}

// Damages the text in two ways at each position n: the first n bytes alone, then the full text
// with byte n changed. A crash would end the test program, so reaching the last line is most of
// the proof.
TEST(ReplayFile, EveryCutOfAFileAndEveryByteFlippedReadsOrFailsWithoutACrash) {
    const std::string text = App::ReplayText(Sample());
    int read = 0;
    for (std::size_t n = 0; n < text.size(); ++n) {
        std::string error;
        // has_value adds 0 or 1. The round with n = 0 parses an empty text.
        read += ParseReplay(std::string_view(text).substr(0, n), error).has_value();
        std::string flipped = text;
        // XOR with a value other than zero changes the byte whatever it was. The operation works
        // on int, hence the cast back to char.
        flipped[n] = static_cast<char>(flipped[n] ^ 0x5a);
        read += ParseReplay(flipped, error).has_value();
    }
    // Only cuts at the end of a match line and flips inside a number can still read.
    EXPECT_LT(read, static_cast<int>(text.size()));
}

TEST(ReplayFile, LoadingRefusesAFileTooLargeOrMissingWithOneLineNamingIt) {
    TestSupport::TempDir dir;
    const auto big = dir.Path() / "big.replay";
    { std::ofstream(big) << "roperumble-replay 1\n"; }
    // The temporary stream above closes at the end of its own statement, so the resize works on a
    // finished file. The new size is a single byte over the limit.
    std::filesystem::resize_file(big, App::kReplayMaxBytes + 1);  // sparse: nothing to write
    std::string error;
    EXPECT_FALSE(App::LoadReplay(big, error));
    // The search starts at the file's name, so the folder in front of it in the message does not
    // matter.
    EXPECT_NE(error.find("big.replay: too large for a replay file"), std::string::npos) << error;
    EXPECT_FALSE(App::LoadReplay(dir.Path() / "none.replay", error));
    EXPECT_NE(error.find("none.replay: cannot be read"), std::string::npos) << error;
    // On Linux a folder can be opened for reading and fails only when it is read, so a successful
    // open proves too little.
    EXPECT_FALSE(App::LoadReplay(dir.Path(), error)) << "a folder is no replay";

    const auto file = dir.Path() / "ok.replay";
    ASSERT_TRUE(App::SaveReplay(file, Sample(), error)) << error;
    EXPECT_TRUE(App::LoadReplay(file, error)) << error;
}

// Changes one thing at a time and compares with the hash taken just before: first a file's
// content, then a file's name, then files that should not count.
TEST(ReplayFile, TheDataHashFollowsEveryFileOfTheDesignerData) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "levels");
    { std::ofstream(dir.Path() / "GameData.json") << "{}"; }
    { std::ofstream(dir.Path() / "levels" / "Level01.json") << "{\"a\": 1}"; }
    const auto a = App::DesignerDataHash(dir.Path());
    ASSERT_TRUE(a);
    EXPECT_EQ(App::DesignerDataHash(dir.Path()), a) << "the same files, the same hash";
    { std::ofstream(dir.Path() / "levels" / "Level01.json") << "{\"a\": 2}"; }
    // Opening the stream again emptied the file, and the new text differs from the old in one
    // digit. Name and length are the same, so a hash over those two alone would miss the change.
    const auto b = App::DesignerDataHash(dir.Path());
    EXPECT_NE(b, a);
    // The bytes stay as they were and only the path changes, so paths have to go into the hash
    // along with contents.
    std::filesystem::rename(dir.Path() / "levels" / "Level01.json",
                            dir.Path() / "levels" / "Level02.json");
    EXPECT_NE(App::DesignerDataHash(dir.Path()), b) << "a renamed file is other data";
    // A missing folder gives an empty optional, not the hash of an empty set of files.
    EXPECT_FALSE(App::DesignerDataHash(dir.Path() / "missing"));

    // What the game never reads is no designer data: a tool's backup, a writer's temp file,
    // notes, a hidden editor file.
    const auto before = App::DesignerDataHash(dir.Path());
    // This second hash takes in the stray files as well. Comparing both before and after shows
    // that the strays really reached the folder and that DesignerDataHash left them out.
    const auto everyFile = App::DesignerDataHashOfEveryFile(dir.Path());
    for (const char* stray : {"levels/Level02.json.bak", "GameData.json.tmp-123.0", "notes.txt",
                              "levels/.Level02.json.swp"})
        std::ofstream(dir.Path() / stray) << "stray";
    EXPECT_EQ(App::DesignerDataHash(dir.Path()), before);
    EXPECT_NE(App::DesignerDataHashOfEveryFile(dir.Path()), everyFile);
}

// What the command line accepts for the options a file keeps reads back: the hand's type and
// turn at their limits, a level below 1 (the game does not clamp it).
TEST(ReplayFile, TheCommandLinesOwnRangesReadBack) {
    CLI::App cli;
    HandOptions hand;
    App::AddHandOptions(cli, hand);
    // The false says that the string does not begin with the program's name, so CLI11 reads its
    // first word as an option.
    ASSERT_NO_THROW(cli.parse("--hand-rotation 5000 --hand-type 1000000", false));
    // The first hand comes from the parsed options, with large positive values; the second sets a
    // large negative turn and leaves the rest at its defaults.
    for (const HandOptions& h : {hand, HandOptions{.rotation = -1e6f}}) {
        Replay r = Sample();
        r.matches[1].hand = h;
        // -2147483648 has no positive counterpart in 32 bits, so a reader that parsed the digits
        // first and negated them afterwards would overflow.
        r.matches[1].level = std::numeric_limits<std::int32_t>::min();
        std::string error;
        const auto back = ParseReplay(App::ReplayText(r), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->matches[1].hand.rotation, h.rotation);
        EXPECT_EQ(back->matches[1].hand.type, h.type);
        EXPECT_EQ(back->matches[1].level, r.matches[1].level);
    }
}

// A file `replay` would refuse is never written: too many frames in all.
TEST(ReplayFile, SavingMoreFramesThanAFileHoldsWritesNothing) {
    TestSupport::TempDir dir;
    Replay r = Sample();
    // Each added match holds half the limit and would fit alone; three of them come to about one
    // and a half times the limit. The check therefore has to work on the sum over the matches.
    for (int i = 0; i < 3; ++i) {
        ReplayMatch long_;
        long_.input.AddFrame(1.0 / 60.0, {1080, 1920}, {});
        // Raises the count directly, so the test need not add that many frames. The single
        // AddFrame before it supplies the delta and screen size at frame 0 that a match with
        // frames has to have.
        long_.input.frames = App::kReplayMaxFrames / 2;
        r.matches.push_back(long_);
    }
    std::string error;
    EXPECT_FALSE(App::SaveReplay(dir.Path() / "big.replay", r, error));
    EXPECT_NE(error.find("more than a replay file holds"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "big.replay"));
}

}  // namespace

// Covers the ways a replay gets its build family. Sample sets none, yet its text reads back as the
// running build's own. A build line between the header and the first match is taken as written,
// and a file without one gets a fixed fallback.
TEST(ReplayFile, AFileNamesTheBuildFamilyItWasRecordedOn) {
    const std::string head = "roperumble-replay 1\nprogram 0.1.0\ndata 0123456789abcdef\n";
    const std::string match =
        "match sim level 1 seed 5 frames 1 digest 0000000000000001\nhand 0 0 0 1 0 0\n"
        "dt 0 0.016666666666666666\nscreen 0 1080 1920\nend\n";
    struct Case {
        std::string text;
        std::string family;
    } cases[] = {
        {App::ReplayText(Sample()), Engine::BuildFamily()},  // this build's, as it records
        {head + "build wasm32-musl\n" + match, "wasm32-musl"},
        // Files from before the line: the desktop build was the only one.
        {head + match, App::kReplayUnnamedBuildFamily},
    };
    for (const Case& c : cases) {
        // The text of a whole replay is long, so the trace shows its first 120 characters.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string error;
        const auto replay = ParseReplay(c.text, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->buildFamily, c.family);
    }
}
