// Every screen at every text size, upright and on a desktop window: no caption past its box or
// the screen, none too small to read.

#include <gtest/gtest.h>

#include "support/text_walk.h"

namespace {

using TestSupport::Orientation;

TEST(TextBounds, EveryScreensCaptionsFitTheirBoxesAndAreReadableAtEverySizeAndShape) {
    const std::vector<TestSupport::WalkedScreen> screens(std::begin(TestSupport::kEveryScreen),
                                                         std::end(TestSupport::kEveryScreen));
    for (const Orientation o : {Orientation::Portrait, Orientation::Landscape}) {
        for (const int size : {100, 125, 150}) {
            SCOPED_TRACE(std::string(o == Orientation::Portrait ? "portrait " : "landscape ") +
                         std::to_string(size) + "%");
            for (const TestSupport::TextOffender& t : TestSupport::WalkTexts(screens, size, o))
                ADD_FAILURE() << t.Describe();
        }
    }
}

}  // namespace
