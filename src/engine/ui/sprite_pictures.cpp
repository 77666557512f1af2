/*
 * Keeps a process-wide table from sprite name to picture, in which an entry holds either finished
 * pixels or a painter still to run. Find turns the second kind into the first on demand, so later
 * lookups return the stored pixels. Both ways of adding raise the generation; painting inside Find
 * does not.
 */
#include "engine/ui/sprite_pictures.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace Engine {
namespace {
struct Entry {
    SpritePicture picture;
    std::function<void(SpritePicture&)> paint;  // still to run, when set
};
struct Registry {
    std::map<std::string, Entry, std::less<>> pictures;
    std::uint64_t generation = 0;
};
// A 2 x 3 picture must hold 24 bytes. The cast to void keeps `picture` used in builds where assert
// expands to nothing.
void CheckPicture(const SpritePicture& picture) {
    assert(picture.size.x > 0 && picture.size.y > 0 &&
           picture.rgba.size() == static_cast<std::size_t>(picture.size.x) *
                                      static_cast<std::size_t>(picture.size.y) * 4 &&
           "a sprite picture holds width x height RGBA pixels");
    (void)picture;
}
// A function-local static is built on first use, so pictures can be registered during static
// initialisation.
Registry& R() {
    static Registry registry;
    return registry;
}
}  // namespace

void SpritePictures::Add(std::string name, SpritePicture picture) {
    CheckPicture(picture);
    R().pictures[std::move(name)] = {std::move(picture), nullptr};
    ++R().generation;
}

void SpritePictures::AddPainter(std::string name, glm::ivec2 size,
                                std::function<void(SpritePicture&)> paint) {
    Entry entry;
    entry.picture.size = size;
    entry.paint = std::move(paint);
    R().pictures[std::move(name)] = std::move(entry);
    ++R().generation;
}

// The pointer goes to a map node, which stays put when other names are added; adding the same name
// again changes the picture behind it.
const SpritePicture* SpritePictures::Find(std::string_view name) {
    const auto it = R().pictures.find(name);
    if (it == R().pictures.end()) return nullptr;
    Entry& e = it->second;
    if (e.paint) {
        // The painter gets a clear picture of the registered size.
        e.picture.rgba.assign(static_cast<std::size_t>(std::max(e.picture.size.x, 0)) *
                                  static_cast<std::size_t>(std::max(e.picture.size.y, 0)) * 4,
                              0);
        // The painter leaves the entry before it runs, so a nested lookup of the same name does
        // not start it again, and it stays alive if it replaces its own entry.
        const auto paint = std::move(e.paint);
        e.paint = nullptr;
        paint(e.picture);
        CheckPicture(e.picture);
    }
    return &e.picture;
}

std::vector<std::string> SpritePictures::Names() {
    std::vector<std::string> out;
    for (const auto& [name, picture] : R().pictures) out.push_back(name);
    return out;
}

std::uint64_t SpritePictures::Generation() {
    return R().generation;
}

}  // namespace Engine
