/*
 * Registers the icon subcommand, which paints a square image, converts it to RGBA bytes and writes
 * them as a PNG. Parsing only stores this work in the caller's action; nothing is painted until
 * that action runs, and its return value tells a written file (0) from a failed write (1).
 */
#include "app/icon_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"
#include "engine/render/png_writer.h"
#include "scenes/sprite_art.h"

namespace App {

namespace {
struct IconFlags {
    int size = 256;
    std::string out;
};
}  // namespace

void AddIconCommand(CLI::App& cli, CommandAction& action) {
    // Shared because the options write into these fields during parsing, after this function has
    // returned; the copies held by the lambdas keep them alive until then.
    auto flags = std::make_shared<IconFlags>();
    CLI::App* icon = cli.add_subcommand("icon", "Paint the program's icon as a PNG");
    icon->group("");  // a build tool, not something players need in --help
    icon->add_option("--size", flags->size, "Width and height in pixels")
        ->check(CLI::Range(16, 1024))
        ->capture_default_str();
    icon->add_option("--out", flags->out, "The PNG file to write")->required();
    icon->callback([&action, flags] {
        action = [flags] {
            Engine::PixelImage image(flags->size, flags->size);
            Scenes::PaintGameIcon(image);
            std::vector<std::uint8_t> rgba;
            image.ToStraightRgba8(rgba);
            std::string failure;
            if (Engine::WritePng(flags->out, flags->size, flags->size, rgba, failure) !=
                Engine::OutputStatus::Written) {
                std::cerr << "roperumble: " << failure << " (--out)\n";
                return 1;
            }
            return 0;
        };
    });
}

}  // namespace App
