// The named vectors, against the values the designers read them by (many scales keep z = 1).

#include "core/utils/vector3_utils.h"

#include <gtest/gtest.h>

using Corvane::Core::Runtime::Utils::Vector3Utils;

// Walks a hand-written table of literals and compares each shared vector constant in it, component
// by component, tracing the row's name so that a failure points at the constant.
TEST(Vector3Utils, EveryNamedVectorHoldsItsValue) {
    struct Case {
        const char* name;
        glm::vec3 actual;
        // z is written out per row because a name does not settle it: OneP2 is (1.2, 1.2, 1), a
        // scale in the plane, while Two is (2, 2, 2) and ZeroP30 is (0, 0, 30).
        float x, y, z;
    };
    using V = Vector3Utils;
    const Case cases[] = {
        {"Zero", V::Zero, 0, 0, 0},
        {"One", V::One, 1, 1, 1},
        {"One1", V::One1, -1, 1, 1},
        {"OneP1", V::OneP1, 1.1f, 1.1f, 1},
        {"One2", V::One2, 1, -1, 1},
        {"One3", V::One3, -1, -1, 1},
        {"OneX", V::OneX, 1, 0, 0},
        {"OneY", V::OneY, 0, 1, 0},
        {"OneP5Y", V::OneP5Y, 0, 1.5f, 0},
        {"ZeroYP5", V::ZeroYP5, 0, 0.5f, 0},
        {"OneYP8", V::OneYP8, 1, 1.8f, 1},
        {"ZeroYP2", V::ZeroYP2, 0, 0.2f, 0},
        {"ZeroYP3", V::ZeroYP3, 0, 0.3f, 0},
        {"ZeroYP4", V::ZeroYP4, 0, 0.4f, 0},
        {"OneP2", V::OneP2, 1.2f, 1.2f, 1},
        {"OneP25", V::OneP25, 1.25f, 1.25f, 1},
        {"OneP3", V::OneP3, 1.3f, 1.3f, 1},
        {"OneP5", V::OneP5, 1.5f, 1.5f, 1},
        {"OneP6", V::OneP6, 1.6f, 1.6f, 1},
        {"OneP8", V::OneP8, 1.8f, 1.8f, 1},
        {"ZeroP1", V::ZeroP1, 0.1f, 0.1f, 1},
        {"ZeroP2", V::ZeroP2, 0.2f, 0.2f, 1},
        {"ZeroP3", V::ZeroP3, 0.3f, 0.3f, 1},
        {"ZeroP35", V::ZeroP35, 0.35f, 0.35f, 1},
        {"ZeroP4", V::ZeroP4, 0.4f, 0.4f, 1},
        {"ZeroP5", V::ZeroP5, 0.5f, 0.5f, 1},
        {"ZeroP6", V::ZeroP6, 0.6f, 0.6f, 1},
        {"ZeroP7", V::ZeroP7, 0.7f, 0.7f, 1},
        {"ZeroP8", V::ZeroP8, 0.8f, 0.8f, 1},
        {"ZeroP9", V::ZeroP9, 0.9f, 0.9f, 1},
        {"ZeroP30", V::ZeroP30, 0, 0, 30},
        {"P360", V::P360, 0, 0, 360},
        {"Two", V::Two, 2, 2, 2},
        {"TwoP2", V::TwoP2, 2.2f, 2.2f, 1},
        {"TwoP5", V::TwoP5, 2.5f, 2.5f, 1},
        {"Three", V::Three, 3, 3, 3},
        {"Other", V::Other, -0.15f, 0, 0},
        {"Other2", V::Other2, -0.25f, 0, 0},
    };
    // Checked while compiling: a row added or dropped without changing 38 stops the build. The
    // count sees the table and not the class, so a new constant needs its own row here as well.
    static_assert(std::size(cases) == 38);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact: the nearest float of each decimal, nothing computed.
        EXPECT_EQ(c.actual.x, c.x);
        EXPECT_EQ(c.actual.y, c.y);
        EXPECT_EQ(c.actual.z, c.z);
    }
}
