#pragma once
// Every file the program writes goes through here: `shot`'s picture, the event trace, F12
// screenshots, the settings file, replays, the designers' rewritten assets.
//
// What is already at the path decides what happens:
//   - nothing: the file is made;
//   - a regular file: it is replaced whole;
//   - a link: followed to its target, which is then taken as above; the link itself stays;
//   - anything else (a device such as /dev/full, a FIFO, a folder, a socket): refused, and
//     nothing there is opened or touched.
// The bytes go to a temp file beside the target (`<target>.tmp-<pid>.<n>`, in the target's own
// folder so the rename cannot cross file systems), which is fsynced, renamed over the target,
// and the folder fsynced so the rename itself lasts: a crash, a kill or a power cut leaves the
// old file or the new one, never half of each. A failure part way (a full disk) removes the
// temp file and leaves the target as it was.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class OutputStatus : std::uint8_t {
    Written,
    Refused,  // the path names something that is no file to write over: bad input (exit 2)
    Failed,   // it could not be written: no such folder, no permission, a full disk (exit 1)
};

// Temp files are `<target><kOutputTempMarker><pid>.<n>`: whoever cleans up after crashed
// writers looks for this marker.
inline constexpr std::string_view kOutputTempMarker = ".tmp-";

// The whole file at once. `failure` is one line naming the path and what is wrong.
OutputStatus WriteOutputFile(const std::filesystem::path& file, std::string_view bytes,
                             std::string& failure);

// A file-size limit (`ulimit -f`) kills a process with SIGXFSZ at the first write past it,
// leaving its temp file behind. With the signal ignored the write fails (EFBIG) like a full
// disk: one line, the temp file removed, the old file kept. OutputFile::Open calls it; the
// program calls it at start so that nothing else it writes is killed either.
void IgnoreFileSizeSignal();

// What WriteOutputFile checks before it writes, with nothing created: a command calls it
// before its work so that a bad path is refused at once, not after a long run.
OutputStatus CheckOutputFile(const std::filesystem::path& file, std::string& failure);

// A file written bit by bit. Whole (pictures, settings, replays): nothing reaches the path until
// Commit; without it (the destructor, Discard) the temp file goes and the target keeps what it
// held. Live (the event trace, which is followed as the game runs): after the same checks the
// target itself is emptied and written as the lines come, and a write that fails removes it
// rather than leave half of it; without Commit it keeps what was flushed, as after a crash.
class OutputFile {
public:
    enum class Delivery : std::uint8_t { Whole, Live };

    OutputFile();
    ~OutputFile();
    OutputFile(OutputFile&&) noexcept;
    OutputFile& operator=(OutputFile&&) noexcept;

    // Checks the path and makes the temp file beside its target (Live: opens the target).
    OutputStatus Open(const std::filesystem::path& file, std::string& failure,
                      Delivery delivery = Delivery::Whole);
    bool IsOpen() const;
    // Buffered; a failed write makes Commit fail. Flush() hands the buffer to the file, so
    // what was written survives a crash there.
    std::ostream& Stream();
    void Flush();
    // Syncs the file and (Whole) renames it over the target; the file is closed either way.
    OutputStatus Commit(std::string& failure);
    void Discard();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
