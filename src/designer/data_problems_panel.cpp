/*
 * Shows a list of messages in a band across the top of the screen. Build makes a fixed set of text
 * rows once and leaves the band hidden; Show and ShowNote choose a title and a colour and pass
 * them to Fill. Fill wraps the lines, spreads them over the existing rows, fits the band's height
 * to them and makes it visible. Hide only deactivates the band, so its old texts stay until the
 * next Fill overwrites them.
 */
#include "designer/data_problems_panel.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/text/language.h"

namespace {

constexpr float kRowHeight = 44.0f;
constexpr float kFontSize = 30.0f;
constexpr float kTop = 230.0f;  // under the top panel's counters
constexpr const char* kIndent = "    ";

const glm::vec4 kProblemBack{0.45f, 0.04f, 0.04f, 0.88f};
const glm::vec4 kNoteBack{0.42f, 0.28f, 0.02f, 0.88f};

// `text` in rows of at most `columns` characters, broken at spaces; a word longer than a row
// (a long path) is broken where the row ends.
void WrapWords(const std::string& text, std::size_t columns, const std::string& indent,
               std::vector<std::string>& out) {
    std::string row;
    // Ends the current row. An empty row is skipped, so calling this twice adds no blank line.
    const auto flush = [&] {
        if (!row.empty()) out.push_back(indent + row);
        row.clear();
    };
    // The indent counts toward the columns: 50 columns with four spaces leave 46 for words. The
    // floor of 8 also keeps the unsigned subtraction from wrapping round when columns are few.
    const std::size_t width = columns > indent.size() + 8 ? columns - indent.size() : 8;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // The row begun so far goes out first to keep the text in order. At width 46 a word of 100
        // characters fills two rows, and its last 8 characters start a row that later words may
        // join.
        while (word.size() > width) {
            flush();
            out.push_back(indent + word.substr(0, width));
            word.erase(0, width);
        }
        // The 1 is the joining space; a row may fill the width exactly.
        if (!row.empty() && row.size() + 1 + word.size() > width) flush();
        row += (row.empty() ? "" : " ") + word;
    }
    flush();
}

}  // namespace

std::vector<std::string> WrapBandLines(const std::vector<std::string>& lines, std::size_t columns) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // "file: /pointer: message": the place on a row of its own, the message under it.
        const auto pointer = line.find(": /");
        // The search starts at the slash, beyond the first ": ". In "a.json: /x: bad" the pointer
        // is found at 6 and the cut at 10, giving "a.json: /x:" and an indented "bad".
        const auto cut =
            pointer == std::string::npos ? std::string::npos : line.find(": ", pointer + 2);
        if (cut == std::string::npos) {
            WrapWords(line, columns, "", out);
            continue;
        }
        WrapWords(line.substr(0, cut + 1), columns, "", out);
        WrapWords(line.substr(cut + 2), columns, kIndent, out);
    }
    return out;
}

DataProblemsPanel& DataProblemsPanel::Build(Engine::Canvas& canvas) {
    Engine::SceneObject& band = canvas.GetSceneObject().CreateChild("DataProblems");
    auto& rect = band.AddComponent<Engine::UiRect>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -kTop});
    // Room for the title and kRows lines, 15 * 44 + 30 = 690; Fill changes the height to suit what
    // it shows.
    rect.SetSizeDelta({0.0f, kRowHeight * (kRows + 1) + 30.0f});
    auto& back = band.AddComponent<Engine::Image>();
    back.color = kProblemBack;
    back.raycastTarget = false;  // the match below still takes its touches
    DataProblemsPanel& panel = band.AddComponent<DataProblemsPanel>();
    // Runs to kRows inclusive: row 0 is the title, in yellow, and the others hold the lines.
    for (int i = 0; i <= kRows; ++i) {
        Engine::SceneObject& row = band.CreateChild("Row" + std::to_string(i));
        auto& r = row.AddComponent<Engine::UiRect>();
        r.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        r.SetPivot({0.5f, 1.0f});
        r.SetAnchoredPosition({0.0f, -15.0f - kRowHeight * static_cast<float>(i)});
        r.SetSizeDelta({-40.0f, kRowHeight});
        auto& text = row.AddComponent<Engine::Text>();
        text.fontSize = kFontSize;
        text.color = i == 0 ? glm::vec4(1.0f, 0.85f, 0.3f, 1.0f) : glm::vec4(1.0f);
        panel.rows.emplace_back(&text);
    }
    band.SetActive(false);
    return panel;
}

void DataProblemsPanel::Show(const std::vector<std::string>& lines) {
    // The title counts problems as they were passed in, before wrapping, so it can differ from the
    // number of rows below it.
    Fill(lines.size() == 1
             ? Engine::Tr("DATA NOT RELOADED: 1 problem - playing the last good data")
             : Engine::TrFormat("DATA NOT RELOADED: %d problems - playing the last good data",
                                {std::to_string(lines.size())}),
         lines, kProblemBack);
}

void DataProblemsPanel::ShowNote(const std::vector<std::string>& lines) {
    Fill(Engine::Tr("PLAYING YOUR EDITED RAW TABLES"), lines, kNoteBack);
}

void DataProblemsPanel::Fill(const std::string& title, const std::vector<std::string>& lines,
                             glm::vec4 colour) {
    const std::vector<std::string> wrapped = WrapBandLines(lines, kColumns);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        std::string text;
        if (i == 0) {
            // Of 15 rows, 14 are for lines. Up to 14 wrapped rows are all shown; with 20, the
            // first 13 are shown and the last row says that 20 - 13 = 7 more follow.
            text = title;
        } else if (i < rows.size() - 1 || wrapped.size() <= rows.size() - 1) {
            if (i - 1 < wrapped.size()) text = wrapped[i - 1];
        } else {
            text = "... and " + std::to_string(wrapped.size() - (rows.size() - 2)) +
                   " more rows (see the log)";
        }
        // Rows with nothing to show are written too, with an empty text, which clears what an
        // earlier call left there.
        rows[i]->text = text;
    }
    // Only as tall as the lines it shows: the formations below stay in view.
    std::size_t used = 0;
    // Finds the last row with text, so a blank row in between still counts. A title and three
    // lines give 4 rows and a height of 4 * 44 + 30 = 206.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && !rows[i]->text.empty()) used = i + 1;
    if (auto* rect = GetSceneObject().GetComponent<Engine::UiRect>())
        rect->SetSizeDelta({0.0f, kRowHeight * static_cast<float>(used) + 30.0f});
    if (auto* back = GetSceneObject().GetComponent<Engine::Image>()) back->color = colour;
    GetSceneObject().SetActive(true);
}

void DataProblemsPanel::Hide() {
    GetSceneObject().SetActive(false);
}
