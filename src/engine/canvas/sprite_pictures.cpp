#include "engine/canvas/sprite_pictures.h"

#include <algorithm>
#include <cassert>
#include <map>
#ifndef __EMSCRIPTEN__
#include <future>
#include <system_error>
#endif

#include "engine/canvas/picture_cache.h"

namespace Engine {
namespace {
struct Entry {
    SpritePicture picture;
    std::function<void(SpritePicture&)> paint;  // still to run, when set
    bool painted = false;                         // made by a painter (or read in its stead)
    std::string cacheName;                        // its name in the cache, when not its own
};
struct Cache {
    std::filesystem::path file;
    std::uint64_t key = 0;
    bool read = false;
    bool stale = false;  // a painter ran: the file lacks a picture
    PictureMap pictures;
#ifndef __EMSCRIPTEN__
    // The file being read on a thread of its own, from UseCache on: megabytes, read beside the
    // rest of the start rather than when the first picture is looked up.
    std::future<PictureMap> reading;
#endif
};
struct Registry {
    std::map<std::string, Entry, std::less<>> pictures;
    std::uint64_t generation = 0;
    Cache cache;
    int paintersRun = 0;
};
void CheckPicture(const SpritePicture& picture) {
    assert(picture.size.x > 0 && picture.size.y > 0 &&
           picture.rgba.size() == static_cast<std::size_t>(picture.size.x) *
                                      static_cast<std::size_t>(picture.size.y) * 4 &&
           "a sprite picture holds width x height RGBA pixels");
    (void)picture;
}
// What the cache file holds: read by now, or read here.
PictureMap TakeCacheFile(Cache& cache) {
#ifndef __EMSCRIPTEN__
    if (cache.reading.valid()) return cache.reading.get();
#endif
    return ReadPictureCache(cache.file, cache.key);
}
Registry& R() {
    static Registry registry;
    return registry;
}
}  // namespace

void SpritePictures::Add(std::string name, SpritePicture picture) {
    CheckPicture(picture);
    Entry entry;
    entry.picture = std::move(picture);
    R().pictures[std::move(name)] = std::move(entry);
    ++R().generation;
}

void SpritePictures::AddPainter(std::string name, glm::ivec2 size,
                                std::function<void(SpritePicture&)> paint, std::string cacheName) {
    Entry entry;
    entry.picture.size = size;
    entry.paint = std::move(paint);
    entry.cacheName = std::move(cacheName);
    R().pictures[std::move(name)] = std::move(entry);
    ++R().generation;
}

const SpritePicture* SpritePictures::Find(std::string_view name) {
    const auto it = R().pictures.find(name);
    if (it == R().pictures.end()) return nullptr;
    Entry& e = it->second;
    if (e.paint) {
        e.painted = true;
        Cache& cache = R().cache;
        if (cache.key != 0 && !cache.read) {
            cache.read = true;
            cache.pictures = TakeCacheFile(cache);
        }
        const auto kept =
            cache.pictures.find(e.cacheName.empty() ? it->first : e.cacheName);
        if (kept != cache.pictures.end() && kept->second.size == e.picture.size) {
            e.picture.rgba = std::move(kept->second.rgba);
            cache.pictures.erase(kept);
            e.paint = nullptr;
            return &e.picture;
        }
        // The painter gets a clear picture of the registered size.
        e.picture.rgba.assign(static_cast<std::size_t>(std::max(e.picture.size.x, 0)) *
                                  static_cast<std::size_t>(std::max(e.picture.size.y, 0)) * 4,
                              0);
        const auto paint = std::move(e.paint);
        e.paint = nullptr;
        paint(e.picture);
        CheckPicture(e.picture);
        ++R().paintersRun;
        cache.stale = cache.key != 0;
    }
    return &e.picture;
}

void SpritePictures::UseCache(std::filesystem::path file, std::uint64_t key) {
    Cache& cache = R().cache;
    if (cache.file == file && cache.key == key) return;  // a second window of the same run
    cache = Cache{};
    if (file.empty() || key == 0) return;
    cache.file = std::move(file);
    cache.key = key;
#ifndef __EMSCRIPTEN__
    try {
        cache.reading = std::async(std::launch::async, ReadPictureCache, cache.file, key);
    } catch (const std::system_error&) {
        // no thread to be had: read at the first look-up, then
    }
#endif
}

void SpritePictures::SaveCache() {
    Cache& cache = R().cache;
    if (!cache.stale) return;
    cache.stale = false;
    // Every painter's picture made so far, and what the file held that is not looked up yet.
    PictureMap all = cache.pictures;
    for (const auto& [name, e] : R().pictures)
        if (e.painted && !e.paint) all[e.cacheName.empty() ? name : e.cacheName] = e.picture;
    WritePictureCache(cache.file, cache.key, all);
}

int SpritePictures::PaintersRun() {
    return R().paintersRun;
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
