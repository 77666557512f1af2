#pragma once
// The designers' helpers in a played level: the live reload of the asset folder (`--watch`)
// and the what-falls overlay (`--what-falls` shows it at start; W shows and hides it).

#include <memory>
#include <optional>
#include <string>

class WhatFallsOverlay;
namespace Scenes {
struct MatchScene;
}

namespace App {

class LiveReload;
class TraceWriter;

class DesignerOverlays {
public:
    // `watchedAssets`: the asset folder reloaded when it changes (none: no live reload).
    DesignerOverlays(bool showWhatFalls, const std::optional<std::string>& watchedAssets,
                     Scenes::MatchScene& scene, TraceWriter* trace);
    ~DesignerOverlays();

    void AfterFrame();

    WhatFallsOverlay* whatFalls = nullptr;

private:
    std::unique_ptr<LiveReload> reload_;
};

}  // namespace App
