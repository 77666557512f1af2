#pragma once
// RefRemapRecorder: collects the Refs copied while Instantiate copies a tree, so that those
// pointing into the source tree can be moved to the copy afterwards (see engine/scene/ref.h).

#include <vector>

#include "engine/internal/engine_only.h"
#include "engine/scene/ref.h"

namespace Engine::detail {

struct RefRemapRecorder {
    // Raw pointers: the recorder lives for one copy, and a Ref dropped during it leaves.
    std::vector<RefBase*> copied;
};
// The recorder of the copy in progress, or nullptr.
RefRemapRecorder*& ActiveRefRecorder();

}  // namespace Engine::detail
