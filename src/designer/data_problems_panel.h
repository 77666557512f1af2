#pragma once
// DataProblemsPanel: a dark red band across the top of the screen that lists what is wrong
// with the designer data while a live reload keeps the last good level (the validator's
// lines, as `data validate` prints them). Hidden while the data is fine.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

class DataProblemsPanel : public Engine::Cloneable<DataProblemsPanel, Engine::Behaviour> {
public:
    static constexpr int kRows = 8;

    // The band under the canvas, hidden; drawn over the other panels made before it.
    static DataProblemsPanel& Build(Engine::Canvas& canvas);

    // The first lines that fit, then how many more there are.
    void Show(const std::vector<std::string>& lines);
    void Hide();

    std::vector<Engine::Ref<Engine::Text>> rows;
};
