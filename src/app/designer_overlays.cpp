/*
 * Builds the what-falls overlay for a played level and, only when watching is on, a live reload
 * that AfterFrame drives.
 */
#include "app/designer_overlays.h"

#include "app/window_game.h"
#include "designer/what_falls_overlay.h"
#include "live/live_reload.h"

namespace App {

DesignerOverlays::DesignerOverlays(const CommonOptions& common, const WindowGameOptions& options,
                                   Content::MatchScene& scene, TraceWriter* trace) {
    whatFalls = &WhatFallsOverlay::Create();
    whatFalls->shown = options.whatFalls;
    if (options.watch) reload_ = std::make_unique<LiveReload>(AssetsDir(common), scene, trace);
}

// Defaulted here, not in the header, because unique_ptr needs the complete LiveReload to delete
// it.
DesignerOverlays::~DesignerOverlays() = default;

void DesignerOverlays::AfterFrame() {
    if (reload_) reload_->AfterFrame();
}

}  // namespace App
