/*
 * A fixed table of compile-time glm vectors, reached through the class name since no object can be
 * made. Being static constexpr, they are implicitly inline, so many sources can include the header
 * without a separate definition.
 */
#pragma once
// Vector3Utils: the framework's named vectors, shared read-only. Many scales keep z = 1 (a
// flat sprite keeps its depth scale), so read the table before picking one by its name.

#include <glm/vec3.hpp>

namespace Corvane::Core::Runtime::Utils {

class Vector3Utils {
public:
    Vector3Utils() = delete;

    static constexpr glm::vec3 Zero{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 One{1.0f, 1.0f, 1.0f};
    // Multiplied in component by component, this flips the sign of x alone: (2, 3, 1) becomes (-2,
    // 3, 1).
    static constexpr glm::vec3 One1{-1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 OneP1{1.1f, 1.1f, 1.0f};
    static constexpr glm::vec3 One2{1.0f, -1.0f, 1.0f};
    static constexpr glm::vec3 One3{-1.0f, -1.0f, 1.0f};
    static constexpr glm::vec3 OneX{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 OneY{0.0f, 1.0f, 0.0f};
    // With 0 in x and z this fits an offset; as a scale it would flatten both axes. OneYP8 below
    // has 1 there and stretches y alone.
    static constexpr glm::vec3 OneP5Y{0.0f, 1.5f, 0.0f};
    static constexpr glm::vec3 ZeroYP5{0.0f, 0.5f, 0.0f};
    static constexpr glm::vec3 OneYP8{1.0f, 1.8f, 1.0f};
    static constexpr glm::vec3 ZeroYP2{0.0f, 0.2f, 0.0f};
    static constexpr glm::vec3 ZeroYP3{0.0f, 0.3f, 0.0f};
    static constexpr glm::vec3 ZeroYP4{0.0f, 0.4f, 0.0f};
    static constexpr glm::vec3 OneP2{1.2f, 1.2f, 1.0f};
    static constexpr glm::vec3 OneP25{1.25f, 1.25f, 1.0f};
    static constexpr glm::vec3 OneP3{1.3f, 1.3f, 1.0f};
    static constexpr glm::vec3 OneP5{1.5f, 1.5f, 1.0f};
    static constexpr glm::vec3 OneP6{1.6f, 1.6f, 1.0f};
    static constexpr glm::vec3 OneP8{1.8f, 1.8f, 1.0f};
    // From here to ZeroP9 the factor sits in x and y while z stays 1, so adding one to a position
    // would also move it a whole unit in z.
    static constexpr glm::vec3 ZeroP1{0.1f, 0.1f, 1.0f};
    static constexpr glm::vec3 ZeroP2{0.2f, 0.2f, 1.0f};
    static constexpr glm::vec3 ZeroP3{0.3f, 0.3f, 1.0f};
    static constexpr glm::vec3 ZeroP35{0.35f, 0.35f, 1.0f};
    static constexpr glm::vec3 ZeroP4{0.4f, 0.4f, 1.0f};
    static constexpr glm::vec3 ZeroP5{0.5f, 0.5f, 1.0f};
    static constexpr glm::vec3 ZeroP6{0.6f, 0.6f, 1.0f};
    static constexpr glm::vec3 ZeroP7{0.7f, 0.7f, 1.0f};
    static constexpr glm::vec3 ZeroP8{0.8f, 0.8f, 1.0f};
    static constexpr glm::vec3 ZeroP9{0.9f, 0.9f, 1.0f};
    // Sets z alone, unlike ZeroP3 above, which is (0.3, 0.3, 1).
    static constexpr glm::vec3 ZeroP30{0.0f, 0.0f, 30.0f};
    static constexpr glm::vec3 P360{0.0f, 0.0f, 360.0f};
    // Two and Three carry their factor in z as well; TwoP2 and TwoP5 keep z at 1.
    static constexpr glm::vec3 Two{2.0f, 2.0f, 2.0f};
    static constexpr glm::vec3 TwoP2{2.2f, 2.2f, 1.0f};
    static constexpr glm::vec3 TwoP5{2.5f, 2.5f, 1.0f};
    static constexpr glm::vec3 Three{3.0f, 3.0f, 3.0f};
    static constexpr glm::vec3 Other{-0.15f, 0.0f, 0.0f};
    static constexpr glm::vec3 Other2{-0.25f, 0.0f, 0.0f};
};

}  // namespace Corvane::Core::Runtime::Utils
