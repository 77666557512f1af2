#pragma once
// SlotInfo: one slot of a formation layout. A plank slot is a plank on a rope with up to two
// sub-slots (entry 0 hangs from its left end, entry 1 from its right end); a unit slot is one
// unit hanging from the end of the plank above, and its own sub-slots are ignored.

#include <cstdint>
#include <vector>

struct SlotInfo {
    float slotID = 0;      // a unit slot's key: its unit record has exactly this value
    bool HasRope = false;  // designers' flags: every plank below the root gets a rope anyway
    bool HasBar = false;
    bool HasUnit = false;  // true: unit slot; false: plank slot
    float Mass = 0;        // designers' value; a unit's mass comes from its unit record
    // A plank slot's own rows of the rope and plank tables for its rope and plank (`ropeLevel`,
    // `barLevel`; a root plank slot's are the root rope's and root plank's); 0 takes the
    // level's rows. A formation's upper supports carry most of it, and may be made stronger.
    std::int32_t ropeLevel = 0;
    std::int32_t barLevel = 0;
    std::vector<SlotInfo> slotInfos;
};
