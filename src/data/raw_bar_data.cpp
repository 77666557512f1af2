/*
 * Finds a plank row by 1-based level, with bounds checked before indexing.
 */
#include "data/raw_bar_data.h"

#include <cstddef>

const RawBar* RawBarData::Row(std::int32_t barLevel) const {
    if (barLevel < 1 || static_cast<std::size_t>(barLevel) > rawBars.size()) return nullptr;
    return &rawBars[static_cast<std::size_t>(barLevel) - 1];
}
