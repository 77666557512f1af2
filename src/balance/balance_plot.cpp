/*
 * Turns a table of per-level win rates into a chart painted in memory, then writes it as a PNG.
 * One lambda maps a level and a rate to a pixel, and the grid, the target, the points and the
 * error bars take their positions from it, so a change of scale belongs there. The order of
 * drawing is the layering: grid, then target, then measurements. The legend grows by one entry as
 * each skill's series is drawn.
 */
#include "balance/balance_plot.h"

#include <algorithm>
#include <cstdio>
#include <glm/glm.hpp>
#include <map>

#include "balance/balance_stats.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_writer.h"

namespace App {
namespace {

constexpr int kWidth = 960, kHeight = 540;
// The margins leave a plot area of 960 - 80 - 150 = 730 by 540 - 60 - 70 = 410 pixels. The right
// one is widest because it holds the legend.
constexpr float kLeft = 80, kRight = 150, kTop = 60, kBottom = 70;

const glm::vec4 kInk{0.15f, 0.15f, 0.18f, 1.0f};
const glm::vec4 kGrid{0.86f, 0.87f, 0.9f, 1.0f};
const glm::vec4 kTarget{0.93f, 0.45f, 0.1f, 1.0f};
// One colour per skill row, told apart in print and by the colour-blind.
const glm::vec4 kSeries[] = {{0.0f, 0.45f, 0.7f, 1.0f},  {0.0f, 0.62f, 0.45f, 1.0f},
                             {0.8f, 0.47f, 0.65f, 1.0f}, {0.34f, 0.71f, 0.91f, 1.0f},
                             {0.84f, 0.37f, 0.0f, 1.0f}, {0.45f, 0.45f, 0.45f, 1.0f}};

std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool WriteBalancePlot(const std::string& path, const std::vector<LevelBalance>& table,
                      std::int32_t levelCount, double targetFirst, double targetLast,
                      std::string& failure, const std::string& label) {
    Engine::PixelImage image(kWidth, kHeight);
    image.FillRoundRect({0, 0}, {kWidth, kHeight}, 0, glm::vec4(1.0f));
    // At least 1, because the mapping below divides by it. A row above levelCount widens the axis
    // instead of landing outside it.
    std::int32_t last = std::max(levelCount, 1);
    for (const LevelBalance& row : table) last = std::max(last, row.level);
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // With last = 5, level 1 gives x = 80 + 0.1 * 730 = 153, and a rate of 0.25 gives y = 60 +
    // 0.75 * 410 = 367.5. The rate is flipped since y grows downward, and clamped so that error
    // bars stop at the frame.
    const auto at = [&](double level, double rate) {
        // Half a level of room either side, so the first and last points clear the frame.
        const double x = (level - 0.5) / last;
        return glm::vec2(kLeft + static_cast<float>(x) * plotW,
                         kTop + static_cast<float>(1.0 - std::clamp(rate, 0.0, 1.0)) * plotH);
    };

    // Axes, grid and their numbers.
    for (int i = 0; i <= 4; ++i) {
        const double rate = i / 4.0;
        const glm::vec2 a = at(1, rate);
        image.Line({kLeft, a.y}, {kLeft + plotW, a.y}, i == 0 ? 1.5f : 1.0f, i == 0 ? kInk : kGrid);
        image.Text(Number("%.2f", rate), {kLeft - 32, a.y}, 16, kInk, false);
    }
    for (std::int32_t level = 1; level <= last; ++level) {
        const glm::vec2 p = at(level, 0);
        image.Line({p.x, kTop + plotH}, {p.x, kTop + plotH + 6}, 1.5f, kInk);
        image.Text(std::to_string(level), {p.x, kTop + plotH + 20}, 16, kInk, false);
    }
    image.Line({kLeft, kTop}, {kLeft, kTop + plotH}, 1.5f, kInk);
    image.Text("level", {kLeft + plotW / 2, kHeight - 18.0f}, 18, kInk, false);
    image.Text("player win rate", {kLeft - 20, kTop - 30}, 18, kInk, false);

    // The target line, dashed, under the measurements.
    constexpr int kDashes = 40;
    // Steps of two draw a piece and skip the next, which makes the dashes.
    for (int i = 0; i < kDashes; i += 2) {
        // With last = 5 and targets from 0.9 to 0.5, k = 20 gives t = 0.5: level 3 at 0.7.
        const auto along = [&](int k) {
            const double t = static_cast<double>(k) / kDashes;
            return at(1 + t * (last - 1), targetFirst + t * (targetLast - targetFirst));
        };
        image.Line(along(i), along(i + 1), 2.0f, kTarget);
    }

    // The map sorts by skill, so the lowest takes the first colour and legend entry. Inside a
    // group the table's order is kept, and the line joins the points in that order.
    std::map<float, std::vector<const LevelBalance*>> bySkill;
    for (const LevelBalance& row : table) bySkill[row.skill].push_back(&row);
    std::int32_t matches = 0;
    std::size_t series = 0;
    float legendY = kTop + 10;
    for (const auto& [skill, rows] : bySkill) {
        // Wraps round: a seventh skill gets the first colour again.
        const glm::vec4 colour = kSeries[series++ % std::size(kSeries)];
        glm::vec2 previous{};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelBalance& row = *rows[i];
            // The title shows one count for the whole chart, the largest of any row; an empty
            // table leaves it at 0.
            matches = std::max(matches, row.matches);
            const double rate = WinRate(row);
            const double error = WinRateError(rate, row.matches);
            const glm::vec2 p = at(row.level, rate);
            if (i > 0) image.Line(previous, p, 1.5f, colour * glm::vec4(1, 1, 1, 0.6f));
            previous = p;
            const glm::vec2 low = at(row.level, rate - error), high = at(row.level, rate + error);
            image.Line(low, high, 2.0f, colour);
            image.Line(low - glm::vec2(6, 0), low + glm::vec2(6, 0), 2.0f, colour);
            image.Line(high - glm::vec2(6, 0), high + glm::vec2(6, 0), 2.0f, colour);
            image.FillCircle(p, 5.5f, colour);
        }
        image.FillCircle({kWidth - kRight + 24, legendY}, 5.5f, colour);
        image.Text(bySkill.size() > 1 ? "skill " + Number("%.2f", skill) : label,
                   {kWidth - kRight + 80, legendY}, 16, kInk, false);
        legendY += 26;
    }
    image.Line({kWidth - kRight + 12, legendY}, {kWidth - kRight + 36, legendY}, 2.0f, kTarget);
    image.Text("target", {kWidth - kRight + 80, legendY}, 16, kInk, false);
    image.Text("Win rate per level: " + std::to_string(matches) +
                   " matches each, bars one standard error either way",
               {kWidth / 2.0f, 24}, 19, kInk, true);

    std::vector<std::uint8_t> rgba;
    image.ToStraightRgba8(rgba);
    // Any status but Written counts as failure; WritePng gets the caller's failure string to fill.
    return Engine::WritePng(path, kWidth, kHeight, rgba, failure) == Engine::OutputStatus::Written;
}

}  // namespace App
