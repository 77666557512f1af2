#pragma once
// LevelSelectPanel: the level grid — the levels the designers ship, on pages of up to 4 × 5
// places: the levels reached so far each with its last result and its best stars, the others
// locked, and the stars collected over the whole campaign. A level number past the last level
// (the campaign played again) is shown on the level it plays. Picking a level makes it the level
// being played (rebuilt behind the grid when it is another one) and leaves for its pre-battle
// screen; BACK or Esc returns to the title. It opens on the page of the level being played, with
// the focus on that level. The ◀ ▶ buttons turn the pages, shown only where there is a page to go
// to.

#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"
#include "ui/menu_panel.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
class LevelTile;
class TitlePanel;

class LevelSelectPanel : public Engine::Cloneable<LevelSelectPanel, MenuPanel> {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kPerPage = kColumns * kRows;

    // Filled by the level grid's builder (Levels, scenes/title_screens.cpp). `buttons` holds
    // the tiles' buttons in reading order, then the previous page, back and next page buttons.
    std::vector<Engine::Ref<LevelTile>> tiles;
    Engine::Ref<Engine::Button> previousButton;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Text> starsCaption;  // the stars collected, of all there are
    Engine::Ref<TitlePanel> title;

    LevelSelectPanel() { columns = kColumns; }

    int Page() const { return page_; }
    // The level in a place of the page shown.
    std::int32_t LevelAt(int slot) const;

    void Open();
    void Pick(int slot);
    void PreviousPage();
    void NextPage();
    void Back() override;
    void OnUpdate() override;

private:
    void ShowPage();

    // The levels on the grid: the shipped ones (with no data at hand, the levels reached).
    std::int32_t Shown() const;

    // Seconds until the first tile's stars rise (the grid has faded in), and between tiles.
    static constexpr float kStarsAfter = 0.3f;
    static constexpr float kTileEvery = 0.02f;

    int page_ = 0;
    double shownAt_ = 0.0;
    std::int32_t highest_ = 1;
    std::int32_t shipped_ = 0;
};
