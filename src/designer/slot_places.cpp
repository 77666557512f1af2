/*
 * Pairs each layout slot with the object built for it by descending the layout and the live
 * formation together. Walk first indexes the active ropes by the object their top is bound to;
 * Below then takes a plank's sub-slots in order, records units directly and follows a rope down to
 * each lower plank. Slots whose plank can't be found are left out, so the result need not line up
 * with the layout by index.
 */
#include "designer/slot_places.h"

#include <map>
#include <set>

#include "combat/bar.h"
#include "combat/vines.h"
#include "data/map_data.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace {

using Engine::SceneObject;

// Null for an index past the list, an empty reference or an unbound attachment. Whether the
// attachment is enabled doesn't matter here.
SceneObject* TargetOf(const std::vector<Engine::Ref<Engine::RopeAttachment>>& list, std::size_t i) {
    return i < list.size() && list[i] ? list[i]->Target() : nullptr;
}

class Walk {
public:
    Walk() {
        for (Vines* v : Engine::FindActive<Vines>())
            if (SceneObject* top = TargetOf(v->obis, 0)) hanging_.emplace(top, v);
    }

    void Below(const std::vector<SlotInfo>& slots, const Bar& plank) {
        for (std::size_t j = 0; j < slots.size(); ++j) {
            const SlotInfo& slot = slots[j];
            SceneObject* end = (j == 0 ? plank.posLeft : plank.posRight).Get();
            const Bar::Attachments& at = j == 0 ? plank.obiLefts : plank.obiRights;
            if (!end) continue;
            if (slot.HasUnit) {
                // A unit slot is listed even when nothing is attached, so its object can be null.
                places.push_back({slot.slotID, true, TargetOf(at, 1)});
                continue;
            }
            // The rope is claimed here even if no plank turns up below it, so the next slot on
            // this end gets the next rope.
            const Vines* rope = NextRope(end);
            SceneObject* lower = rope ? TargetOf(rope->obis, 1) : nullptr;
            const Bar* next = lower ? lower->GetComponent<Bar>() : nullptr;
            // A plank already reached is neither listed again nor descended into, which also ends
            // a loop in the attachments.
            if (!next || !visited_.insert(next).second) continue;
            places.push_back({slot.slotID, false, &next->GetSceneObject()});
            Below(slot.slotInfos, *next);
        }
    }

    std::vector<SlotPlace> places;

private:
    // The builder hangs one rope per plank sub-slot from its end: taken in the order made.
    const Vines* NextRope(const SceneObject* end) {
        // A multimap keeps equal keys in insertion order, so ropes on one end come out in the
        // order FindActive gave them.
        const auto [from, to] = hanging_.equal_range(end);
        for (auto it = from; it != to; ++it)
            if (used_.insert(it->second).second) return it->second;
        return nullptr;
    }

    std::multimap<const SceneObject*, const Vines*> hanging_;
    std::set<const Vines*> used_;
    std::set<const Bar*> visited_;
};

}  // namespace

std::vector<SlotPlace> SlotPlaces(const MapData& layout, const Bar& rootPlank) {
    // One walk serves every root slot, so a rope claimed under one root isn't matched again under
    // the next.
    Walk walk;
    for (const SlotInfo& root : layout.slotInfos) {
        if (root.HasUnit) continue;  // a root unit slot builds nothing
        walk.places.push_back({root.slotID, false, &rootPlank.GetSceneObject()});
        walk.Below(root.slotInfos, rootPlank);
    }
    return walk.places;
}

// Looks at direct children only, and returns null when no plank among them is bound to the
// container.
Bar* RootPlank(const SceneObject& container) {
    for (const auto& child : container.Children())
        if (Bar* b = child->GetComponent<Bar>())
            if (TargetOf(b->obiParent, 0) == &container) return b;
    return nullptr;
}
