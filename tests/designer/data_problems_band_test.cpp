// The live reload's band: rows wrapped at words to what the band shows at its own size, each
// problem's place on a row of its own, so no row is shrunk to fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/data_problems_panel.h"

namespace {

TEST(DataProblemsBand, LinesWrapAtWordsWithThePlaceFirstAndNoRowTooWide) {
    const std::string parse =
        "maps/EnemyMap01.json: /: not valid JSON: parse error at line 8, column 15: syntax error "
        "while parsing object separator - unexpected end of input; expected ':'";
    const std::string path = "x.json: /a: " + std::string(80, 'p');
    const std::vector<std::string> rows =
        WrapBandLines({parse, "short line", path}, DataProblemsPanel::kColumns);
    for (const std::string& row : rows) EXPECT_LE(row.size(), DataProblemsPanel::kColumns) << row;
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], "maps/EnemyMap01.json: /:");
    EXPECT_EQ(rows[1].rfind("    not valid JSON: parse error at line 8,", 0), 0u) << rows[1];
    // Every word of the message is there, in order.
    std::string joined;
    for (std::size_t i = 1; i < rows.size() && rows[i] != "short line"; ++i)
        joined += (joined.empty() ? "" : " ") + rows[i].substr(4);
    EXPECT_EQ("maps/EnemyMap01.json: /: " + joined, parse);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "short line"), rows.end());
    // A word longer than a row (a long path) is cut where the row ends.
    EXPECT_EQ(rows.back(), "    " + std::string(80 - (DataProblemsPanel::kColumns - 4), 'p'));
}

}  // namespace
