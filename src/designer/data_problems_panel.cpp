/*
 * Builds a hidden band of text rows once, then refills those rows whenever there are problems to
 * show. Build creates the objects and keeps a reference to each row's text; Show splits long
 * lines, spreads them over the rows, shrinks the band to fit and makes it visible. Row 0 is the
 * headline, and the last row doubles as the count of what didn't fit.
 */
#include "designer/data_problems_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr float kRowHeight = 64.0f;
constexpr float kTop = 230.0f;  // under the top panel's counters

// A long "file: /pointer: message" line reads better split after the pointer.
std::vector<std::string> Wrapped(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const auto pointer = line.find(": /");
        // The search starts past the ": /" just found, or it would find that same colon again. In
        // "a.json: /x: bad" the first match is at 6, the search resumes at 9 and the cut falls at
        // 10.
        const auto cut =
            pointer == std::string::npos ? std::string::npos : line.find(": ", pointer + 3);
        if (line.size() > 60 && cut != std::string::npos) {
            // The colon stays on the first part; the space after it is dropped and replaced by the
            // indent.
            out.push_back(line.substr(0, cut + 1));
            out.push_back("    " + line.substr(cut + 2));
        } else {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

DataProblemsPanel& DataProblemsPanel::Build(Engine::Canvas& canvas) {
    Engine::SceneObject& band = canvas.GetSceneObject().CreateChild("DataProblems");
    auto& rect = band.AddComponent<Engine::UiRect>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -kTop});
    // Room for the headline and kRows lines, with 15 units of margin above and below: 64 * 9 + 30
    // = 606.
    rect.SetSizeDelta({0.0f, kRowHeight * (kRows + 1) + 30.0f});
    auto& back = band.AddComponent<Engine::Image>();
    back.color = {0.45f, 0.04f, 0.04f, 0.88f};
    back.raycastTarget = false;  // the match below still takes its touches
    DataProblemsPanel& panel = band.AddComponent<DataProblemsPanel>();
    // Runs to kRows inclusive, since row 0 is the headline: nine rows in all.
    for (int i = 0; i <= kRows; ++i) {
        Engine::SceneObject& row = band.CreateChild("Row" + std::to_string(i));
        auto& r = row.AddComponent<Engine::UiRect>();
        r.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        r.SetPivot({0.5f, 1.0f});
        r.SetAnchoredPosition({0.0f, -15.0f - kRowHeight * static_cast<float>(i)});
        r.SetSizeDelta({-40.0f, kRowHeight});
        auto& text = row.AddComponent<Engine::Text>();
        text.fontSize = kRowHeight * 0.7f;
        text.color = i == 0 ? glm::vec4(1.0f, 0.85f, 0.3f, 1.0f) : glm::vec4(1.0f);
        panel.rows.emplace_back(&text);
    }
    band.SetActive(false);
    return panel;
}

void DataProblemsPanel::Show(const std::vector<std::string>& lines) {
    const std::vector<std::string> wrapped = Wrapped(lines);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        std::string text;
        if (i == 0) {
            text = "DATA NOT RELOADED: " + std::to_string(lines.size()) +
                   (lines.size() == 1 ? " problem" : " problems") + " - playing the last good data";
        } else if (i < rows.size() - 1 || wrapped.size() <= rows.size() - 1) {
            // Reached when all lines fit, or for a row before the last. Rows beyond the lines keep
            // an empty text, which also clears what an earlier call left there.
            if (i - 1 < wrapped.size()) text = wrapped[i - 1];
        } else {
            // The last row gives up its line to the count. With 10 wrapped lines, rows 1 to 7 show
            // seven and this says 3 more; it counts wrapped lines, while the headline counts
            // problems.
            text = "... and " + std::to_string(wrapped.size() - (rows.size() - 2)) +
                   " more lines (see the log)";
        }
        rows[i]->text = text;
    }
    // Only as tall as the lines it shows: the formations below stay in view.
    std::size_t used = 0;
    // Finds the last row with text. Two lines below the headline give used = 3 and a height of 64
    // * 3 + 30 = 222.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && !rows[i]->text.empty()) used = i + 1;
    if (auto* rect = GetSceneObject().GetComponent<Engine::UiRect>())
        rect->SetSizeDelta({0.0f, kRowHeight * static_cast<float>(used) + 30.0f});
    GetSceneObject().SetActive(true);
}

void DataProblemsPanel::Hide() {
    GetSceneObject().SetActive(false);
}
