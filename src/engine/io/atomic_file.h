#pragma once
// Writing a file so that a crash, a kill or a power cut leaves the old file or the new one,
// never half of each: a temp file beside the target, written and fsynced, renamed over the
// target, then the folder fsynced so the rename itself lasts.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The temp file is `<file><tempMarker><pid>.<n>`; callers that clean up leftovers of crashed
// writers look for that marker. False with `failure` saying which step failed; the temp file
// is removed then and the target left as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string& failure, std::string_view tempMarker = ".tmp-");

}  // namespace Engine
