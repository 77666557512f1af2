#include "data/layout_shape.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/json_reader.h"
#include "data/map_data.h"

namespace {

struct Hung {
    float slotID;
    std::string pointer;
    bool unit;
};

class Shape {
public:
    explicit Shape(FileReader& f) : file_(f) {}

    // The plank at `x` (half plank widths from the root) in row `row`, and what hangs from it.
    void Plank(const std::vector<SlotInfo>& slots, const std::string& base, int x, int row) {
        const std::string list = JsonPointerChild(base, "slotInfos");
        // Entries past the second are refused by the reader already: they take over the
        // right end, which says all there is to say about them.
        const std::size_t used = slots.size() < 2 ? slots.size() : 2;
        for (std::size_t i = 0; i < used; ++i) {
            const SlotInfo& slot = slots[i];
            const std::string ptr = JsonPointerChild(list, i);
            const int end = x + (i == 0 ? -1 : 1);
            Hang(end, row, {slot.slotID, ptr, slot.HasUnit});
            if (slot.HasUnit) continue;
            PlaceRow(end, row + 1, {slot.slotID, ptr, false});
            Plank(slot.slotInfos, ptr, end, row + 1);
        }
    }

private:
    static std::string What(const Hung& h) {
        return std::string(h.unit ? "unit slot " : "plank slot ") + FloatText(h.slotID);
    }

    // Something hangs from the end point (x, row): a second thing there hangs into the first.
    void Hang(int x, int row, const Hung& hung) {
        const auto [it, isFirst] = points_.emplace(std::pair{x, row}, hung);
        if (isFirst) return;
        file_.Breach(hung.pointer, "the " + What(hung) + " hangs from the same point as the " +
                                       What(it->second) + " (at " + it->second.pointer +
                                       "): the two would be drawn and built inside each other");
    }

    // A plank spans x - 1 .. x + 1 in its row.
    void PlaceRow(int x, int row, const Hung& plank) {
        for (const auto& [at, other] : planks_[row]) {
            if (std::abs(at - x) >= 2) continue;
            file_.Breach(plank.pointer, "the plank of the " + What(plank) +
                                            " overlaps the plank of the " + What(other) + " (at " +
                                            other.pointer + ") in the same row");
            return;
        }
        planks_[row].emplace_back(x, plank);
    }

    FileReader& file_;
    std::map<std::pair<int, int>, Hung> points_;
    std::map<int, std::vector<std::pair<int, Hung>>> planks_;
};

}  // namespace

void CheckLayoutShape(FileReader& file, const MapData& layout) {
    // Every root plank slot stands for the one root plank (the reader refuses a second one);
    // its sub-slots hang from the root plank's ends.
    for (std::size_t i = 0; i < layout.slotInfos.size(); ++i) {
        const SlotInfo& root = layout.slotInfos[i];
        if (root.HasUnit) continue;
        Shape shape(file);
        shape.Plank(root.slotInfos, JsonPointerChild("/slotInfos", i), 0, 0);
        return;
    }
}
