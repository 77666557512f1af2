/*
 * Creates the what-falls overlay in every case, but the live reload only when a folder is watched.
 */
#include "live/designer_overlays.h"

#include "designer/what_falls_overlay.h"
#include "live/live_reload.h"

namespace App {

DesignerOverlays::DesignerOverlays(bool showWhatFalls,
                                   const std::optional<std::string>& watchedAssets,
                                   Scenes::MatchScene& scene, TraceWriter* trace) {
    whatFalls = &WhatFallsOverlay::Create();
    whatFalls->shown = showWhatFalls;
    if (watchedAssets) reload_ = std::make_unique<LiveReload>(*watchedAssets, scene, trace);
}

// Defaulted here, where LiveReload is complete: unique_ptr cannot delete a type the header only
// declares.
DesignerOverlays::~DesignerOverlays() = default;

void DesignerOverlays::AfterFrame() {
    if (reload_) reload_->AfterFrame();
}

}  // namespace App
