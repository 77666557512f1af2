/*
 * Writes and reads replay files, a line-based text of a header and then one block per match, and
 * hashes the data folder a replay was made with. SaveReplay checks the limits, has ReplayText
 * build the text and writes it; LoadReplay reads the file and hands it to ParseReplay, which walks
 * the lines through a fixed order of states and passes them to the reader of their kind. Writer
 * and reader share the event names and the limits on matches and frames, but each spells out the
 * line layouts itself, so a change to one needs the same change in the other.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "data/asset_schema.h"
#include "data/asset_source.h"
#include "engine/io/output_file.h"
#include "replay/option_ranges.h"

#ifndef RR_VERSION
#define RR_VERSION "0.0.0"
#endif

namespace App {
namespace {

using Kind = Engine::PlatformEvent::Kind;

constexpr const char* kMagic = "roperumble-replay";
constexpr std::size_t kMaxLine = 256;
constexpr int kMaxSide = 16384;
constexpr int kMaxFinger = 255;
constexpr int kMaxKeyCode = 255;
constexpr double kMaxDelta = 60.0;
constexpr float kMaxCoordinate = 1e6f;
constexpr std::size_t kMaxSettings = 4096;
// The message in ReadSettingLine spells this number out, so the two change together.
constexpr std::size_t kMaxKey = 64;

struct EventName {
    Kind kind;
    const char* name;
};
// These names are part of the file format: the writer looks up by kind and the reader by name, so
// renaming one makes files already written with it unreadable.
constexpr EventName kEventNames[] = {
    {Kind::PointerDown, "down"},
    {Kind::PointerMove, "move"},
    {Kind::PointerUp, "up"},
    {Kind::FingerDown, "finger-down"},
    {Kind::FingerMove, "finger-move"},
    {Kind::FingerUp, "finger-up"},
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::Pause, "pause"},
    {Kind::Resume, "resume"},
    {Kind::Quit, "quit"},
    {Kind::Resize, "resize"},
};

// The kinds whose lines carry a finger and a position; WriteEvent and ReadInputLine both ask here,
// which keeps their fields alike.
bool IsPointer(Kind k) {
    return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp ||
           k == Kind::FingerDown || k == Kind::FingerMove || k == Kind::FingerUp;
}

template <class T>
std::string Number(T value) {
    char buffer[64];
    // to_chars ignores the locale and gives a floating-point value the shortest digits that read
    // back to the same value, so a frame delta comes out of the file exactly as it went in.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string Hex(std::uint64_t value) {
    char buffer[17];
    const auto r = std::to_chars(buffer, buffer + 16, value, 16);
    std::string s(buffer, r.ptr);
    // Pads to the 16 digits ReadHex insists on: 255 becomes 00000000000000ff.
    return std::string(16 - s.size(), '0') + s;
}

// One line split at spaces, read field by field; the first failure is kept.
class Fields {
public:
    // The words are views into the line, not copies, so a Fields must not outlive the text it was
    // made from. Several spaces in a row count as one.
    explicit Fields(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ') ++i;
            if (i > start) words_.push_back(line.substr(start, i - start));
        }
    }
    std::size_t Size() const { return words_.size(); }
    // A missing field reads as an empty word, so callers may compare a word before they check the
    // count.
    std::string_view Word(std::size_t i) const { return i < words_.size() ? words_[i] : ""; }

    // Reads field i as a T and checks it against min and max, both allowed. out changes only on
    // success; on failure error names the field by what.
    template <class T>
    bool Read(std::size_t i, T& out, T min, T max, const char* what, std::string& error) const {
        const std::string_view w = Word(i);
        T value{};
        const auto r = std::from_chars(w.data(), w.data() + w.size(), value);
        // Too many digits for T, such as 99999999999 for a 32-bit field, get the range message:
        // the word is a number, only outside T.
        if (r.ec == std::errc::result_out_of_range && r.ptr == w.data() + w.size()) {
            error = std::string(what) + " " + std::string(w) + " is out of range (" + Number(min) +
                    " to " + Number(max) + ")";
            return false;
        }
        // The whole word has to be used up: 12x stops at the x and is refused, as is an empty
        // word.
        if (w.empty() || r.ec != std::errc{} || r.ptr != w.data() + w.size()) {
            error = std::string(what) + " is not a number ('" + std::string(w) + "')";
            return false;
        }
        // from_chars also takes inf and nan, and nan would slip through the range test below,
        // since both its comparisons are false.
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                error = std::string(what) + " is not finite";
                return false;
            }
        }
        if (value < min || value > max) {
            error = std::string(what) + " " + std::string(w) + " is out of range (" + Number(min) +
                    " to " + Number(max) + ")";
            return false;
        }
        out = value;
        return true;
    }
    // Takes exactly 16 digits, so a shortened hash is refused even if it is valid hex. The value
    // is parsed straight into out, which may therefore have changed when the result is false.
    bool ReadHex(std::size_t i, std::uint64_t& out, const char* what, std::string& error) const {
        const std::string_view w = Word(i);
        const auto r = std::from_chars(w.data(), w.data() + w.size(), out, 16);
        if (w.size() != 16 || r.ec != std::errc{} || r.ptr != w.data() + w.size()) {
            error = std::string(what) + " is not 16 hex digits ('" + std::string(w) + "')";
            return false;
        }
        return true;
    }

private:
    std::vector<std::string_view> words_;
};

// Appends one event as its name, its frame and the fields of its kind: a press of finger 0 at
// (540, 960) in frame 12 gives 'down 12 0 540 960'. A kind with no name in the table writes
// nothing.
void WriteEvent(std::string& out, std::uint64_t frame, const Engine::PlatformEvent& e) {
    const auto it = std::find_if(std::begin(kEventNames), std::end(kEventNames),
                                 [&](const EventName& n) { return n.kind == e.kind; });
    if (it == std::end(kEventNames)) return;
    out += it->name;
    out += ' ' + Number(frame);
    if (IsPointer(e.kind)) {
        out += ' ' + Number(e.finger) + ' ' + Number(e.position.x) + ' ' + Number(e.position.y);
    } else if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
        out += ' ' + Number(static_cast<int>(e.key));
    } else if (e.kind == Kind::Resize) {
        out += ' ' + Number(e.size.x) + ' ' + Number(e.size.y);
    }
    out += '\n';
}

// Reads the body line of a match into `match`; false with `error` set.
bool ReadInputLine(const Fields& f, ReplayMatch& match, std::uint64_t& lastFrame,
                   std::string& error) {
    Engine::InputRecording& in = match.input;
    const std::string_view what = f.Word(0);
    std::uint64_t frame = 0;
    // Has to come before the range below, where frames - 1 would wrap round to the largest number.
    if (in.frames == 0) {
        error = "a match with no frames has no input";
        return false;
    }
    if (!f.Read<std::uint64_t>(1, frame, 0, in.frames - 1, "the frame", error)) return false;
    // Several entries may share a frame, but none may go back, so the lists come out sorted by
    // frame.
    if (frame < lastFrame) {
        error = "frame " + Number(frame) + " comes after frame " + Number(lastFrame);
        return false;
    }
    lastFrame = frame;
    auto expect = [&](std::size_t n) {
        if (f.Size() == n) return true;
        error = "'" + std::string(what) + "' takes " + Number(n - 1) + " numbers";
        return false;
    };
    if (what == "dt") {
        double seconds = 0.0;
        if (!expect(3) || !f.Read(2, seconds, 0.0, kMaxDelta, "the frame delta", error))
            return false;
        // A delta holds until the next one, so the first has to stand at frame 0 or the opening
        // frames would have none.
        if (in.deltas.empty() && frame != 0) {
            error = "the first frame delta is not at frame 0";
            return false;
        }
        in.deltas.push_back({frame, seconds});
        return true;
    }
    // The same rule as for deltas. A screen side is at least 1, while a resize event may carry 0.
    if (what == "screen") {
        glm::ivec2 size{0};
        if (!expect(4) || !f.Read(2, size.x, 1, kMaxSide, "the screen width", error) ||
            !f.Read(3, size.y, 1, kMaxSide, "the screen height", error))
            return false;
        if (in.screens.empty() && frame != 0) {
            error = "the first screen size is not at frame 0";
            return false;
        }
        in.screens.push_back({frame, size});
        return true;
    }
    const auto it = std::find_if(std::begin(kEventNames), std::end(kEventNames),
                                 [&](const EventName& n) { return what == n.name; });
    if (it == std::end(kEventNames)) {
        error = "unknown entry '" + std::string(what) + "'";
        return false;
    }
    Engine::PlatformEvent e{it->kind};
    if (IsPointer(e.kind)) {
        if (!expect(5) || !f.Read(2, e.finger, 0, kMaxFinger, "the finger", error) ||
            !f.Read(3, e.position.x, -kMaxCoordinate, kMaxCoordinate, "x", error) ||
            !f.Read(4, e.position.y, -kMaxCoordinate, kMaxCoordinate, "y", error))
            return false;
    } else if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
        int key = 0;
        if (!expect(3) || !f.Read(2, key, 0, kMaxKeyCode, "the key", error)) return false;
        e.key = static_cast<Engine::KeyCode>(key);
    } else if (e.kind == Kind::Resize) {
        if (!expect(4) || !f.Read(2, e.size.x, 0, kMaxSide, "the width", error) ||
            !f.Read(3, e.size.y, 0, kMaxSide, "the height", error))
            return false;
    } else if (!expect(2)) {
        return false;
    }
    in.events.push_back({frame, e});
    return true;
}

// What a file may hold, for the writer and the reader alike; empty when it fits.
std::string BeyondReplayLimits(std::size_t matches, std::uint64_t frames) {
    if (matches > kReplayMaxMatches)
        return "more than a replay file holds: " + Number(matches) + " matches (at most " +
               Number(kReplayMaxMatches) + ")";
    if (frames > kReplayMaxFrames)
        return "more than a replay file holds: " + Number(frames) + " frames in all (at most " +
               Number(kReplayMaxFrames) + ", a day at 60 frames a second)";
    return {};
}

// Checks the fixed words at their places before any value is read, then fills match. The reads are
// chained with &&, so the first one to fail stops the rest and its message is the one reported.
bool ReadMatchLine(const Fields& f, ReplayMatch& match, std::string& error) {
    // match KIND level L seed S frames N digest D
    if (f.Size() != 10 || f.Word(2) != "level" || f.Word(4) != "seed" || f.Word(6) != "frames" ||
        f.Word(8) != "digest") {
        error = "a match line is 'match KIND level L seed S frames N digest D'";
        return false;
    }
    if (f.Word(1) == "window") {
        match.kind = ReplayKind::Window;
    } else if (f.Word(1) == "sim") {
        match.kind = ReplayKind::Sim;
    } else {
        error = "unknown match kind '" + std::string(f.Word(1)) + "' (expected window or sim)";
        return false;
    }
    return f.Read(3, match.level, static_cast<std::int32_t>(kMinLevelOption),
                  static_cast<std::int32_t>(kMaxLevelOption), "the level", error) &&
           f.Read(5, match.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                  "the seed", error) &&
           f.Read(7, match.input.frames, std::uint64_t{0}, kReplayMaxFrames, "the frame count",
                  error) &&
           f.ReadHex(9, match.digest, "the digest", error);
}

// The switches are read as 0 or 1 into integers first and copied to hand only when the whole line
// is good; type and rotation go in directly, so hand may be partly filled on failure.
bool ReadHandLine(const Fields& f, HandOptions& hand, std::string& error) {
    int show = 0, follow = 0, shadow = 0, frame = 0;
    if (f.Size() != 7) {
        error = "a hand line is 'hand SHOW FOLLOW SHADOW TYPE ROTATION FRAME16x9'";
        return false;
    }
    if (!f.Read(1, show, 0, 1, "the hand's show switch", error) ||
        !f.Read(2, follow, 0, 1, "the hand's follow switch", error) ||
        !f.Read(3, shadow, 0, 1, "the hand's shadow switch", error) ||
        !f.Read(4, hand.type, 1, kMaxHandType, "the hand type", error) ||
        !f.Read(5, hand.rotation, static_cast<float>(-kMaxHandDegrees),
                static_cast<float>(kMaxHandDegrees), "the hand rotation", error) ||
        !f.Read(6, frame, 0, 1, "the frame switch", error))
        return false;
    hand.show = show != 0;
    hand.followMouse = follow != 0;
    hand.shadow = shadow != 0;
    hand.frame16x9 = frame != 0;
    return true;
}

bool ReadSettingLine(const Fields& f, ReplayMatch& match, std::string& error) {
    const std::string_view key = f.Word(1);
    std::int32_t value = 0;
    if (f.Size() != 3) {
        error = "a setting line is 'setting KEY VALUE'";
        return false;
    }
    // With these characters a key stays one word when the file is written and split again.
    if (key.size() > kMaxKey || !std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_';
        })) {
        error = "a setting's name is letters, digits and '_', at most 64 of them";
        return false;
    }
    if (match.settings.size() == kMaxSettings) {
        error = "too many settings";
        return false;
    }
    if (!f.Read(2, value, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(), "the setting's value", error))
        return false;
    match.settings.emplace_back(std::string(key), value);
    return true;
}

// "build FAMILY": letters, digits, '-' and '_', as Engine::BuildFamily() names them.
bool ReadBuildLine(const Fields& f, std::string& family, std::string& error) {
    const std::string_view name = f.Word(1);
    const bool plain =
        !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
        });
    if (f.Size() != 2 || !plain) {
        error = "a build line is 'build FAMILY' (letters, digits, '-' and '_')";
        return false;
    }
    family = std::string(name);
    return true;
}

}  // namespace

const char* ProgramVersion() {
    return RR_VERSION;
}

namespace {

// Hashes the names and contents of the files into one 64-bit number, byte by byte, xor then
// multiply (FNV-1a). The result depends on the order of the files, so callers sort the list first.
// One file that cannot be opened makes the whole result empty rather than a hash of the rest.
std::optional<std::uint64_t> HashFiles(const std::filesystem::path& assetsDir,
                                       const std::vector<std::filesystem::path>& files) {
    namespace fs = std::filesystem;
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 0x100000001b3ull;
    };
    for (const fs::path& file : files) {
        for (unsigned char c : file.generic_string()) mix(c);
        // A zero byte ends the name and another the content, so the same bytes split differently
        // between the two give a different input to the hash.
        mix(0);
        std::ifstream in(assetsDir / file, std::ios::binary);
        if (!in) return std::nullopt;
        char buffer[4096];
        // The last read is usually short and fails, but gcount still tells what it brought: 10000
        // bytes come as 4096, 4096 and 1808. Only the first chunk is searched for the schema
        // member.
        for (bool first = true; in.read(buffer, sizeof buffer) || in.gcount() > 0; first = false) {
            const std::string_view chunk(buffer, static_cast<std::size_t>(in.gcount()));
            // A file that names its schema (first thing in it) plays as it did before.
            for (unsigned char c : first ? WithoutSchemaMember(chunk) : std::string(chunk)) mix(c);
        }
        mix(0);
    }
    return h;
}

}  // namespace

std::optional<std::uint64_t> DesignerDataHash(const std::filesystem::path& assetsDir) {
    const FolderAssetSource source(assetsDir);
    if (!source.RootExists()) return std::nullopt;
    std::vector<std::filesystem::path> files;
    for (const std::string& file : source.JsonFiles()) files.emplace_back(file);
    std::sort(files.begin(), files.end());
    return HashFiles(assetsDir, files);
}

// Takes in the regular files at any depth below the folder, schemas left out, with no choice by
// type, so a file that is not JSON counts here too.
std::optional<std::uint64_t> DesignerDataHashOfEveryFile(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms report instead of throwing: a folder that cannot be opened sets ec, the
    // loop is not entered and the result is empty.
    for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        // The editors' schemas describe the data; they are not part of it.
        if (it->is_regular_file(ec) && !IsSchemaFile(it->path().filename().string()))
            files.push_back(fs::relative(it->path(), assetsDir, ec));
    }
    if (ec) return std::nullopt;
    std::sort(files.begin(), files.end());
    return HashFiles(assetsDir, files);
}

// Writes the lines in an order ParseReplay accepts: header, then for each match its line, its
// hand, its switches and settings, its input and 'end'. Strings go in unchecked, so the version,
// the family and the setting keys must already be single words the reader takes.
std::string ReplayText(const Replay& replay) {
    std::string out;
    out += std::string(kMagic) + ' ' + Number(replay.formatVersion) + '\n';
    out += "program " + replay.programVersion + '\n';
    out += "data " + Hex(replay.dataHash) + '\n';
    out += "build " + replay.buildFamily + '\n';
    for (const ReplayMatch& m : replay.matches) {
        out += std::string("match ") + (m.kind == ReplayKind::Window ? "window" : "sim") +
               " level " + Number(m.level) + " seed " + Number(m.seed) + " frames " +
               Number(m.input.frames) + " digest " + Hex(m.digest) + '\n';
        const HandOptions& h = m.hand;
        out += "hand " + Number(int{h.show}) + ' ' + Number(int{h.followMouse}) + ' ' +
               Number(int{h.shadow}) + ' ' + Number(h.type) + ' ' + Number(h.rotation) + ' ' +
               Number(int{h.frame16x9}) + '\n';
        out += "debug-keys " + Number(int{m.debugKeys}) + '\n';
        out += "what-falls " + Number(int{m.whatFalls}) + '\n';
        // These lines appear only when set; without them the reader leaves ReplayMatch's own
        // defaults.
        if (m.titleScreen) out += "title-screen 1\n";
        if (m.difficulty != Difficulty::Normal)
            out += "difficulty " + std::string(ToString(m.difficulty)) + '\n';
        if (m.twoPlayers) out += "two-players 1\n";
        if (m.lesson) out += "lesson 1\n";
        // Settings come before any input, because the reader refuses one after it.
        for (const auto& [key, value] : m.settings)
            out += "setting " + key + ' ' + Number(value) + '\n';
        // Changes of delta and screen and the events, merged in frame order.
        const Engine::InputRecording& in = m.input;
        // One position in each list; a round writes the entry with the lowest frame and moves only
        // that list on, so each list must be in frame order already. Deltas at 0 and 30, a screen
        // at 0 and a press at 12 come out as dt 0, screen 0, down 12, dt 30.
        std::size_t d = 0, s = 0, e = 0;
        for (;;) {
            const std::uint64_t none = std::numeric_limits<std::uint64_t>::max();
            const std::uint64_t fd = d < in.deltas.size() ? in.deltas[d].frame : none;
            const std::uint64_t fs = s < in.screens.size() ? in.screens[s].frame : none;
            const std::uint64_t fe = e < in.events.size() ? in.events[e].frame : none;
            const std::uint64_t next = std::min({fd, fs, fe});
            if (next == none) break;
            // On the same frame the delta goes first, then the screen, then the events, so the
            // reader meets an event after the values in force for it.
            if (fd == next) {
                out += "dt " + Number(next) + ' ' + Number(in.deltas[d++].seconds) + '\n';
            } else if (fs == next) {
                const glm::ivec2 size = in.screens[s++].size;
                out +=
                    "screen " + Number(next) + ' ' + Number(size.x) + ' ' + Number(size.y) + '\n';
            } else {
                WriteEvent(out, next, in.events[e++].event);
            }
        }
        out += "end\n";
    }
    return out;
}

// Walks the text line by line, with expect saying what the next line has to be: magic, program,
// data, then for each match its line, its hand and its body up to 'end'. A match joins the replay
// only at its 'end'. The first problem ends the reading and puts its line number in front of the
// message.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
    Replay replay;
    replay.buildFamily = kReplayUnnamedBuildFamily;
    bool namedBuild = false;
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    enum class Expect { Magic, Program, Data, Match, Hand, Body } expect = Expect::Magic;
    ReplayMatch match;
    std::uint64_t lastFrame = 0;
    std::uint64_t totalFrames = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + Number(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (at < text.size()) {
        // The last line may lack its newline: find then gives npos and the end of the text is
        // taken.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (line.size() > kMaxLine) return fail("the line is too long");
        // The length is given because the set begins with a zero byte, which would otherwise end
        // it. A carriage return is in it too, so a file with Windows line ends is refused.
        if (line.find_first_of(std::string_view("\0\r\t", 3)) != std::string_view::npos)
            return fail("the line holds a character replay files never have");
        const Fields f(line);
        std::string why;
        switch (expect) {
            case Expect::Magic: {
                if (f.Size() != 2 || f.Word(0) != kMagic) return fail("not a replay file");
                int version = 0;
                if (!f.Read(1, version, 0, std::numeric_limits<int>::max(), "the format version",
                            why))
                    return fail(why);
                if (version != kReplayFormatVersion)
                    return fail("made in replay format version " + Number(version) +
                                "; this program reads version " + Number(kReplayFormatVersion));
                replay.formatVersion = version;
                expect = Expect::Program;
                break;
            }
            case Expect::Program:
                if (f.Size() != 2 || f.Word(0) != "program")
                    return fail("expected 'program VERSION'");
                replay.programVersion = std::string(f.Word(1));
                expect = Expect::Data;
                break;
            case Expect::Data:
                if (f.Size() != 2 || f.Word(0) != "data") return fail("expected 'data HASH'");
                if (!f.ReadHex(1, replay.dataHash, "the data hash", why)) return fail(why);
                expect = Expect::Match;
                break;
            case Expect::Match:
                if (f.Size() == 0) break;  // a trailing empty line
                // One build line at most, and only before the first match; a later one is refused
                // as not being a match line.
                if (f.Word(0) == "build" && replay.matches.empty() && !namedBuild) {
                    if (!ReadBuildLine(f, replay.buildFamily, why)) return fail(why);
                    namedBuild = true;
                    break;
                }
                if (f.Word(0) != "match") return fail("expected a match line");
                if (replay.matches.size() == kReplayMaxMatches) return fail("too many matches");
                // The last match was moved away and may have left values behind; a fresh one also
                // puts the optional switches back to their defaults.
                match = ReplayMatch{};
                lastFrame = 0;
                if (!ReadMatchLine(f, match, why)) return fail(why);
                // Added up and checked at each match line, so the total passes the limit by one
                // match's count at most before the file is refused.
                totalFrames += match.input.frames;
                if (const std::string beyond =
                        BeyondReplayLimits(replay.matches.size() + 1, totalFrames);
                    !beyond.empty())
                    return fail("the matches ask for " + beyond);
                expect = Expect::Hand;
                break;
            case Expect::Hand:
                if (f.Word(0) != "hand") return fail("expected the hand line");
                if (!ReadHandLine(f, match.hand, why)) return fail(why);
                expect = Expect::Body;
                break;
            case Expect::Body:
                if (f.Size() == 1 && f.Word(0) == "end") {
                    // A match of no frames needs neither; any other has to say how long a frame
                    // lasts and how large the screen is.
                    if (match.input.frames > 0 &&
                        (match.input.deltas.empty() || match.input.screens.empty()))
                        return fail("the match has no frame delta or no screen size");
                    replay.matches.push_back(std::move(match));
                    expect = Expect::Match;
                    break;
                }
                if (f.Word(0) == "difficulty") {
                    const std::optional<Difficulty> d =
                        f.Size() == 2 ? FromString<Difficulty>(f.Word(1)) : std::nullopt;
                    if (!d) return fail("a difficulty line is 'difficulty EASY|NORMAL|HARD'");
                    match.difficulty = *d;
                    break;
                }
                // These switches share one form. titleScreen is the last branch of both choices
                // below, so a new word must be added here and in both of them, or it would set the
                // title screen.
                if (f.Word(0) == "debug-keys" || f.Word(0) == "what-falls" ||
                    f.Word(0) == "title-screen" || f.Word(0) == "two-players" ||
                    f.Word(0) == "lesson") {
                    const std::string word(f.Word(0));
                    bool& flag = word == "debug-keys"    ? match.debugKeys
                                 : word == "what-falls"  ? match.whatFalls
                                 : word == "two-players" ? match.twoPlayers
                                 : word == "lesson"      ? match.lesson
                                                         : match.titleScreen;
                    const char* what = word == "debug-keys"    ? "the debug keys switch"
                                       : word == "what-falls"  ? "the overlay switch"
                                       : word == "two-players" ? "the two-players switch"
                                       : word == "lesson"      ? "the lesson switch"
                                                               : "the title screen switch";
                    int on = 0;
                    if (f.Size() != 2) return fail("a " + word + " line is '" + word + " 0|1'");
                    if (!f.Read(1, on, 0, 1, what, why)) return fail(why);
                    flag = on != 0;
                    break;
                }
                if (f.Word(0) == "setting") {
                    const Engine::InputRecording& in = match.input;
                    if (!in.deltas.empty() || !in.screens.empty() || !in.events.empty())
                        return fail("a setting line comes after the match's input began");
                    if (!ReadSettingLine(f, match, why)) return fail(why);
                    break;
                }
                // Whatever is left is taken for an input entry, and an unknown word is refused
                // there.
                if (!ReadInputLine(f, match, lastFrame, why)) return fail(why);
                break;
        }
    }
    if (expect == Expect::Body || expect == Expect::Hand)
        return fail("the file ends inside a match (cut short?)");
    if (expect != Expect::Match) return fail("the file ends before its header does");
    if (replay.matches.empty()) return fail("the file holds no match");
    return replay;
}

bool SaveReplay(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    // Never a file `replay` would refuse.
    std::uint64_t frames = 0;
    for (const ReplayMatch& m : replay.matches) frames += m.input.frames;
    std::string beyond = BeyondReplayLimits(replay.matches.size(), frames);
    // Built only within the count limits; the size in bytes can be checked only once the text
    // exists.
    const std::string text = beyond.empty() ? ReplayText(replay) : std::string();
    if (beyond.empty() && text.size() > kReplayMaxBytes)
        beyond = "more than a replay file holds: " + Number(text.size()) + " bytes (at most " +
                 Number(kReplayMaxBytes) + ")";
    if (!beyond.empty()) {
        error = "cannot write " + file.string() + ": the matches make " + beyond +
                "; nothing was written";
        return false;
    }
    return Engine::WriteOutputFile(file, text, error) == Engine::OutputStatus::Written;
}

std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": cannot be read (" +
                (std::filesystem::exists(file, ec) ? "not a file" : "no such file") + ")";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Checked before the buffer is made, so a huge file does not cost its size in memory.
    if (size > kReplayMaxBytes) {
        error = file.string() + ": too large for a replay file (" + Number(size) +
                " bytes, at most " + Number(kReplayMaxBytes) + ")";
        return std::nullopt;
    }
    // Binary, so the bytes read match file_size and a carriage return reaches the parser as it is.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::string why;
    std::optional<Replay> replay = ParseReplay(text, why);
    if (text.empty()) why = "the file is empty";
    if (!replay) error = file.string() + ": " + why;
    return replay;
}

}  // namespace App
