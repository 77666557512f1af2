#pragma once

#include <sys/types.h>

namespace Engine::Internal {

// How a path that is not a regular file is named in a one-line refusal, for reading and
// writing alike ("a FIFO (named pipe)", "a folder").
const char* FileKindName(mode_t mode);

}  // namespace Engine::Internal
