/*
 * Finds a rope row by 1-based level; the table keeps ownership of it.
 */
#include "data/raw_rope_data.h"

#include <cstddef>

const RawRope* RawRopeData::Row(std::int32_t ropeLevel) const {
    if (ropeLevel < 1 || static_cast<std::size_t>(ropeLevel) > rawRopes.size()) return nullptr;
    return &rawRopes[static_cast<std::size_t>(ropeLevel) - 1];
}
