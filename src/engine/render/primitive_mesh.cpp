/*
 * Generates the triangles of the unit primitives and keeps them for the life of the program. Round
 * sides come from Revolve, which turns a profile of rings around the y axis; Disc adds the
 * cylinder's flat ends, and Box is built face by face. Revolve and Disc append to the mesh they
 * are given, offsetting their indices by the vertices already there, which is how the cylinder
 * combines them. PrimitiveGeometry picks a finished mesh by shape and detail.
 */
#include "engine/render/primitive_mesh.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Detail: slices around, rings from pole to pole (per hemisphere for the capsule).
struct Detail {
    int slices, rings, capRings;
};
constexpr Detail kFine{12, 8, 4};
constexpr Detail kCoarse{8, 5, 3};

// A surface of revolution around y: `ring(i)` gives radius and height of ring i (0..rings),
// with its normal's (radial, y) parts.
struct RingPoint {
    float radius, y, nr, ny;
};
// `ring` has to run from top to bottom, since the winding below faces outward only in that order.
// Each ring has slices + 1 vertices, the last repeating the first, so the closing quad needs no
// wrap-around index. The fine sphere gets 9 rings of 13, or 117 vertices.
template <class Ring>
void Revolve(PrimitiveMesh& m, int slices, int rings, Ring ring) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const RingPoint p = ring(i);
        for (int s = 0; s <= slices; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / slices;
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({{p.radius * c, p.y, p.radius * sn}, {p.nr * c, p.ny, p.nr * sn}});
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int i = 0; i < rings; ++i)
        for (int s = 0; s < slices; ++s) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(s);
            // Two triangles per quad between ring i and the ring below it. At a pole the ring has
            // radius 0, so one of the two collapses to zero area and draws nothing.
            m.indices.insert(m.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
}

PrimitiveMesh Sphere(Detail d) {
    PrimitiveMesh m;
    const int rings = d.rings;
    Revolve(m, d.slices, rings, [&](int i) {
        const float t = kPi * static_cast<float>(i) / rings;  // from the top
        const float r = std::sin(t), y = std::cos(t);
        return RingPoint{0.5f * r, 0.5f * y, r, y};
    });
    return m;
}

PrimitiveMesh Capsule(Detail d) {
    PrimitiveMesh m;
    const int cap = d.capRings;
    // Rings 0..cap: the top hemisphere; cap+1..2cap+1: the bottom one, so one band joins them.
    Revolve(m, d.slices, 2 * cap + 1, [&](int i) {
        const bool top = i <= cap;
        // The equator is used twice, once for each hemisphere. With cap = 4, rings 4 and 5 both
        // have k = 4 and radius 0.5, but sit at y = 0.5 and -0.5; the band between them is the
        // straight side.
        const int k = top ? i : i - 1;
        const float t = 0.5f * kPi * static_cast<float>(k) / cap;  // 0..pi
        const float r = std::sin(t), y = std::cos(t);
        return RingPoint{0.5f * r, 0.5f * y + (top ? 0.5f : -0.5f), r, y};
    });
    return m;
}

// `ny` is 1 for a disc facing up and -1 for one facing down; it sets the normal and also picks the
// winding, which has to flip with it. The disc has its own rim vertices, because the cylinder's
// side needs radial normals at the same positions.
void Disc(PrimitiveMesh& m, int slices, float y, float ny) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / slices;
        m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        if (ny > 0.0f)
            m.indices.insert(m.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
        else
            m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

PrimitiveMesh Cylinder(Detail d) {
    PrimitiveMesh m;
    Revolve(m, d.slices, 1, [](int i) {
        return RingPoint{0.5f, i == 0 ? 1.0f : -1.0f, 1.0f, 0.0f};
    });
    Disc(m, d.slices, 1.0f, 1.0f);
    Disc(m, d.slices, -1.0f, -1.0f);
    return m;
}

PrimitiveMesh Box() {
    PrimitiveMesh m;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // u cannot be parallel to n or this product would be zero, hence the other axis for the y
        // faces. Since v = n x u, going from u to v turns counter-clockwise seen from outside, and
        // the four corners below follow that order on all six faces.
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const float su = (k == 0 || k == 3) ? -0.5f : 0.5f;
            const float sv = (k < 2) ? -0.5f : 0.5f;
            m.vertices.push_back({n * 0.5f + u * su + v * sv, n});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    return m;
}

}  // namespace

const PrimitiveMesh& PrimitiveGeometry(Primitive shape, bool coarse) {
    // The first call builds both tables, whichever detail it asks for, and the returned references
    // stay valid afterwards. The entries are picked by the numeric value of Primitive, so their
    // order must match it; the mask keeps the index within 0..3.
    static const PrimitiveMesh fine[4] = {Sphere(kFine), Capsule(kFine), Box(), Cylinder(kFine)};
    static const PrimitiveMesh rough[4] = {Sphere(kCoarse), Capsule(kCoarse), Box(),
                                           Cylinder(kCoarse)};
    return (coarse ? rough : fine)[static_cast<int>(shape) & 3];
}

}  // namespace Engine
