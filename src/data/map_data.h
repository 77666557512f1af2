#pragma once
// MapData: a formation layout, the root slots of one side's slot tree. Every root plank slot
// stands for the side's root plank; a layout normally has exactly one.

#include <vector>

#include "data/slot_info.h"

class MapData {
public:
    std::vector<SlotInfo> slotInfos;
};
