/*
 * Keeps painters in one list searched by name, and runs a painter only when Paint asks for its
 * picture.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>

namespace Engine::Sprites {

namespace {
std::vector<Entry>& Library() {
    static std::vector<Entry> entries;
    return entries;
}
// The pointer refers into the vector, so a later Register may invalidate it.
const Entry* Find(const std::string& name) {
    for (const Entry& e : Library())
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

void Register(std::string name, glm::ivec2 size, Painter paint) {
    auto& lib = Library();
    auto it = std::find_if(lib.begin(), lib.end(), [&](const Entry& e) { return e.name == name; });
    // `name` is moved from here, so the search above has to come first. Sizes below 1 are raised
    // to 1.
    Entry entry{std::move(name), glm::max(size, glm::ivec2(1)), std::move(paint)};
    if (it != lib.end())
        *it = std::move(entry);
    else
        lib.push_back(std::move(entry));
}

bool Has(const std::string& name) {
    return Find(name) != nullptr;
}

const std::vector<Entry>& All() {
    return Library();
}

bool Paint(const std::string& name, PixelImage& out) {
    const Entry* e = Find(name);
    if (!e) return false;
    out.Resize(e->size.x, e->size.y);
    // An entry with an empty painter still succeeds, leaving a transparent picture.
    if (e->paint) e->paint(out);
    return true;
}

}  // namespace Engine::Sprites
