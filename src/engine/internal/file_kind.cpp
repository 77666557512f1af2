/*
 * Tests a stat mode's file type and returns a fixed phrase, article included, with a general one
 * when no test matches.
 */
#include "internal/file_kind.h"

#include <sys/stat.h>

namespace Engine::Internal {

const char* FileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

}  // namespace Engine::Internal
