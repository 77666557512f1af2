#pragma once
// The designers' helpers in a played level: the live reload of the asset folder (`--watch`)
// and the what-falls overlay (`--what-falls` shows it at start; W shows and hides it).

#include <memory>

#include "app/command.h"

class WhatFallsOverlay;
namespace Content {
struct MatchScene;
}

namespace App {

class LiveReload;
class TraceWriter;
struct WindowGameOptions;

class DesignerOverlays {
public:
    DesignerOverlays(const CommonOptions& common, const WindowGameOptions& options,
                     Content::MatchScene& scene, TraceWriter* trace);
    ~DesignerOverlays();

    void AfterFrame();

    WhatFallsOverlay* whatFalls = nullptr;

private:
    std::unique_ptr<LiveReload> reload_;
};

}  // namespace App
