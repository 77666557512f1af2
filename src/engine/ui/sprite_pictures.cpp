#include "engine/ui/sprite_pictures.h"

#include <cassert>
#include <map>

namespace Engine {
namespace {
struct Registry {
    std::map<std::string, SpritePicture, std::less<>> pictures;
    std::uint64_t generation = 0;
};
Registry& R() {
    static Registry registry;
    return registry;
}
}  // namespace

void SpritePictures::Add(std::string name, SpritePicture picture) {
    assert(picture.size.x > 0 && picture.size.y > 0 &&
           picture.rgba.size() == static_cast<std::size_t>(picture.size.x) *
                                      static_cast<std::size_t>(picture.size.y) * 4 &&
           "a sprite picture holds width x height RGBA pixels");
    R().pictures[std::move(name)] = std::move(picture);
    ++R().generation;
}

const SpritePicture* SpritePictures::Find(std::string_view name) {
    const auto it = R().pictures.find(name);
    return it == R().pictures.end() ? nullptr : &it->second;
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
