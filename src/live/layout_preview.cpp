/*
 * Draws a level's formations off screen and writes them as one PNG. RunLayoutPreview finds the
 * record, has the level controller build both sides in a fresh session, labels the slots, lets the
 * ropes settle, then takes one screenshot per side shown and joins them. It returns 0 for a
 * written picture, 1 when the platform or the output fails, and 2 for a request that cannot be
 * met, such as an unknown level, an absent slot key or a refused output path.
 */
#include "live/layout_preview.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "combat/army.h"
#include "combat/bar.h"
#include "data/asset_loader.h"
#include "data/asset_source.h"
#include "data/game_data.h"
#include "designer/slot_places.h"
#include "designer/what_falls_overlay.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/random/random.h"
#include "engine/render/png_writer.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/view/camera.h"
#include "level/level_controller.h"
#include "match/game_manager.h"
#include "scenes/level_scene.h"
#include "scenes/match_scene.h"
#include "scenes/match_session.h"

namespace App {
namespace {

constexpr float kViewCentreY = -0.5f;  // where the game's formation views look
constexpr int kSettleFrames = 45;      // 0.75 s: the ropes take up their load

// "12" -> 12; anything else is an asset name.
std::optional<std::int32_t> LevelNumber(const std::string& text) {
    std::int32_t n = 0;
    // The whole text must be read: "12a" stops at the a and counts as a name. So do an empty text
    // and a number too large for 32 bits.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    return n;
}

// The record of `data` the name or number stands for; null with a line on `err`.
std::shared_ptr<LevelData> FindLevel(const std::string& assetsDir, GameData& data,
                                     const std::string& level, std::ostream& err) {
    // A number is tried first, so an asset named only with digits cannot be picked by name.
    if (const auto number = LevelNumber(level)) {
        std::shared_ptr<LevelData> record = data.PlayedAs(*number);
        if (!record) err << "data preview: " << data.NoSuchLevel(*number) << '\n';
        return record;
    }
    // Names are matched through a loader of their own: its GameData lists the same files in
    // the same order as the checked one.
    FolderAssetSource source(assetsDir);
    DataReport report;
    AssetLoader loader(source, report);
    const std::shared_ptr<GameData> named = loader.LoadGameData();
    // The match is carried over by index, which holds only while both loads list the same records;
    // if the counts differ, no name is matched. The record returned is the one from `data`, not
    // its twin from this second load.
    if (named && named->levelDatas.size() == data.levelDatas.size())
        for (std::size_t i = 0; i < named->levelDatas.size(); ++i) {
            const AssetInfo* info = loader.Info(named->levelDatas[i].get());
            if (info && info->name == level) return data.levelDatas[i];
        }
    err << source.DisplayPath("GameData.json") << ": /levelDatas: no level named '" << level
        << "' (give an asset name such as levels/Level03, or a level number)\n";
    return nullptr;
}

// %g drops trailing zeros and keeps six significant digits: 2.0 prints as 2, and 1.1 as 1.1 rather
// than the longer value the float really holds.
std::string Key(float key) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(key));
    return text;
}

void Label(Engine::SceneObject& at, const std::string& text, glm::vec3 offset, glm::vec4 colour,
           float size) {
    // The label is an object of its own and takes its position once, so it does not follow the
    // slot's object while the ropes settle.
    Engine::SceneObject& o = Engine::SceneObject::Create("SlotKey " + text);
    o.transform.SetPosition(at.transform.Position() + offset);
    auto& label = o.AddComponent<Engine::TextLabel>();
    label.text = text;
    label.color = colour;
    label.size = size;
}

// Every slot's key beside its object: a unit's to the right of its body (which hangs about a
// world unit below its end point) in white, a plank's under its middle, where nothing hangs,
// in yellow.
void LabelSlots(const MapData& layout, const Engine::SceneObject& container) {
    const Bar* root = RootPlank(container);
    if (!root) return;
    for (const SlotPlace& place : SlotPlaces(layout, *root)) {
        if (!place.object) continue;
        if (place.unit) {
            Label(*place.object, Key(place.slotID), {0.75f, -0.85f, -3.0f}, {1, 1, 1, 1}, 0.5f);
        } else {
            Label(*place.object, "[" + Key(place.slotID) + "]", {0.0f, -0.4f, -3.0f},
                  {1.0f, 0.9f, 0.2f, 1.0f}, 0.45f);
        }
    }
}

}  // namespace

// `data` must not be null. The options' side limits what is photographed, not what is built: both
// formations are always made.
int RunLayoutPreview(const std::string& assetsDir, const std::shared_ptr<GameData>& data,
                     const LayoutPreviewOptions& options, std::ostream& out, std::ostream& err) {
    const std::shared_ptr<LevelData> level = FindLevel(assetsDir, *data, options.level, err);
    if (!level) return 2;

    Engine::WindowOptions window;
    window.offscreen = true;
    window.vsync = false;
    // Each frame counts as 1/60 s however long it takes to draw, which is what makes 45 settling
    // frames 0.75 s on any machine.
    window.fixedFrameSeconds = 1.0 / 60.0;
    if (options.size) window.size = *options.size;
    std::string error;
    std::unique_ptr<Engine::SdlPlatform> made = Engine::SdlPlatform::Create(window, error);
    if (!made) {
        err << "roperumble: " << error << "\n";
        return 1;
    }
    // Taken before the session receives ownership. Moving the pointer leaves the platform where it
    // is, so this reference holds until the session ends with the block below.
    Engine::SdlPlatform& platform = *made;
    int exitCode = 0;
    {
        Scenes::MatchSession session(std::move(made));
        Engine::Application& app = session.App();
        // The fixed seed starts each run from the same random sequence.
        Scenes::LevelScene& scene =
            session.LoadLevel(data, nullptr, Engine::RandomGenerator::kDefaultSeed);
        // The game's own screen is hidden so that it does not cover the formations in the picture.
        if (scene.screen.canvas) scene.screen.canvas->GetSceneObject().SetActive(false);
        Engine::SceneObject& eye = Engine::SceneObject::Create("Main Camera");
        eye.tag = Engine::Camera::kMainCameraTag;
        Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
        camera.orthographicSize = Scenes::kFormationLens;
        scene.levelController->GenerateLevelData(*level);
        // Both maps are read even when one side is shown, so the record must hold the two of them.
        LabelSlots(*level->mapPlayerData, *scene.parentPlayer);
        LabelSlots(*level->mapEnemyData, *scene.parentEnemy);

        std::vector<TeamType> sides;
        // Each side is left out only when the other is asked for, so None shows both, the player's
        // first and therefore on the left.
        if (options.side != TeamType::Enemy) sides.push_back(TeamType::Player);
        if (options.side != TeamType::Player) sides.push_back(TeamType::Enemy);

        WhatFallsOverlay* overlay = nullptr;
        TeamType overlaySide = TeamType::None;
        if (options.whatFalls) {
            for (TeamType side : sides) {
                const auto& container =
                    side == TeamType::Player ? *scene.parentPlayer : *scene.parentEnemy;
                const Bar* root = RootPlank(container);
                if (!root) continue;
                // The first match wins: with both sides shown and key 2 on each, the player's
                // plank is taken. Keys compare exactly, as in the formation builder.
                for (const SlotPlace& p : SlotPlaces(*level->MapFor(side), *root))
                    if (!p.unit && p.slotID == *options.whatFalls && p.object && !overlay) {
                        overlay = &WhatFallsOverlay::Create();
                        overlay->shown = true;
                        // Nobody moves a pointer in an offscreen window, so the overlay is fixed
                        // on the plank found.
                        overlay->followPointer = false;
                        overlay->Point(*p.object->GetComponent<Bar>());
                        overlaySide = side;
                    }
            }
            if (!overlay) {
                err << options.level << ": no plank slot with the key " << Key(*options.whatFalls)
                    << " on the side shown (--what-falls)\n";
                exitCode = 2;
            }
        }
        if (exitCode == 0) {
            // Skipped when the slot key was not found, so that case writes no file.
            for (int i = 0; i < kSettleFrames; ++i) app.Frame();
            std::vector<std::uint8_t> picture;
            glm::ivec2 size{0};
            for (TeamType side : sides) {
                const float x =
                    side == TeamType::Player ? Scenes::kPlayerAnchor.x : Scenes::kEnemyAnchor.x;
                eye.transform.SetPosition({x, kViewCentreY, Scenes::kCameraDepth});
                if (overlay) overlay->shown = side == overlaySide;  // its caption is per view
                bool taken = false;
                // The handler holds references to locals of this round, so it must run inside the
                // app.Frame() below; each round puts its own in place.
                platform.onScreenshot = [&](glm::ivec2 got, const std::vector<std::uint8_t>& rgba) {
                    taken = true;
                    if (picture.empty()) {
                        size = got;
                        picture = rgba;
                        return;
                    }
                    // Side by side: each row of the new view after the same row of the first.
                    std::vector<std::uint8_t> both;
                    // Two 640x360 views give 2560 bytes per row from each and a 1280x360 picture
                    // of 1,843,200 bytes. The smaller height bounds the loop, so neither buffer is
                    // read past its end.
                    const int h = std::min(size.y, got.y);
                    both.reserve(static_cast<std::size_t>((size.x + got.x) * h * 4));
                    for (int y = 0; y < h; ++y) {
                        const auto* a = picture.data() + static_cast<std::size_t>(y * size.x * 4);
                        const auto* b = rgba.data() + static_cast<std::size_t>(y * got.x * 4);
                        both.insert(both.end(), a, a + size.x * 4);
                        both.insert(both.end(), b, b + got.x * 4);
                    }
                    // Picture and size change together and only after the loop, whose row offsets
                    // still count in the old width.
                    picture = std::move(both);
                    size = {size.x + got.x, h};
                };
                // The request is answered while the next frame is drawn, so handler, request and
                // frame must keep this order.
                platform.RequestScreenshot();
                app.Frame();
                if (!taken) break;
            }
            // Stands as the reason when there is no picture, since WritePng is not called then.
            std::string failure = "no picture was drawn";
            const Engine::OutputStatus written =
                picture.empty() ? Engine::OutputStatus::Failed
                                : Engine::WritePng(options.out, size.x, size.y, picture, failure);
            if (written == Engine::OutputStatus::Refused) {
                err << "roperumble: " << failure << " (--out)\n";
                exitCode = 2;
            } else if (written == Engine::OutputStatus::Failed) {
                err << "roperumble: cannot write the picture to " << options.out << " (" << failure
                    << ")\n";
                exitCode = 1;
            } else {
                out << "preview: " << options.out << " (" << size.x << "x" << size.y << ")\n";
            }
        }
    }
    // Returned outside the block, so the session and its platform are already gone by now.
    return exitCode;
}

}  // namespace App
