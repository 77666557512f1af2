#pragma once
// DataProblemsPanel: a dark red band across the top of the screen that lists what is wrong
// with the designer data while a live reload keeps the last good level (the validator's
// lines, as `data validate` prints them). Hidden while the data is fine.

#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

// Long lines are wrapped at words to a width the band shows at its own size, never shrunk.
// Each "file: /pointer: message" line starts a row of its own with the file and pointer; the
// message follows indented.
std::vector<std::string> WrapBandLines(const std::vector<std::string>& lines, std::size_t columns);

class DataProblemsPanel : public Engine::Cloneable<DataProblemsPanel, Engine::Behaviour> {
public:
    static constexpr int kRows = 14;
    // What one row holds at the band's font size: its width over DejaVu Sans' widest common
    // letters, so that no row is ever shrunk to fit.
    static constexpr std::size_t kColumns = 50;

    // The band under the canvas, hidden; drawn over the other panels made before it.
    static DataProblemsPanel& Build(Engine::Canvas& canvas);

    // Bad data (red): the first rows that fit, then how many more there are.
    void Show(const std::vector<std::string>& lines);
    // Good data played otherwise than the files say (amber): what and why.
    void ShowNote(const std::vector<std::string>& lines);
    void Hide();

    std::vector<Engine::Ref<Engine::Text>> rows;

private:
    void Fill(const std::string& title, const std::vector<std::string>& lines, glm::vec4 back);
};
