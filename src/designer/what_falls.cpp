/*
 * Collects everything that hangs below a rope or plank by following the live attachments
 * downwards. Walk indexes the active ropes by their top target, then Plank, End, Rope and Carried
 * call one another down the formation, adding to one shared set. A plank comes before whatever
 * hangs from it, and its left end is finished before its right.
 */
#include "designer/what_falls.h"

#include <map>

#include "combat/army.h"
#include "combat/bar.h"
#include "combat/vines.h"
#include "engine/rope/rope_attachment.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace {

using Engine::SceneObject;

// What an attachment holds, when it is bound and on.
SceneObject* Held(const Engine::Ref<Engine::RopeAttachment>& a) {
    // A disabled attachment counts as holding nothing, so parts that have already come loose this
    // way are not followed.
    return a && a->Enabled() ? a->Target() : nullptr;
}

SceneObject* Held(const std::vector<Engine::Ref<Engine::RopeAttachment>>& list, std::size_t i) {
    return i < list.size() ? Held(list[i]) : nullptr;
}

class Walk {
public:
    Walk() {
        // Ropes hang from an end point by their top attachment's target.
        for (Vines* v : Engine::FindActive<Vines>())
            if (SceneObject* top = Held(v->obis, 0)) hanging_.emplace(top, v);
    }

    void Plank(const Bar& plank) {
        if (seen_.count(&plank) != 0) return;  // a bad formation could loop; never twice
        // Marked before going down, so a chain that leads back to this plank stops there and
        // doesn't recurse without end.
        seen_[&plank] = true;
        set.planks.emplace_back(&plank);
        End(plank.posLeft.Get(), plank.obiLefts);
        End(plank.posRight.Get(), plank.obiRights);
    }

    void Rope(const Vines& rope) {
        set.ropes.emplace_back(&rope);
        Carried(rope);
    }

    // The plank a rope carries.
    void Carried(const Vines& rope) {
        if (SceneObject* lower = Held(rope.obis, 1))
            if (Bar* plank = lower->GetComponent<Bar>()) Plank(*plank);
    }

    FallingSet set;

private:
    void End(SceneObject* end, const Bar::Attachments& attachments) {
        if (!end) return;
        // The unit sits on the end's second attachment. One with no Hp left is neither listed nor
        // counted; a team other than Player adds to the enemy count.
        if (SceneObject* held = Held(attachments, 1))
            if (Army* unit = held->GetComponent<Army>(); unit && unit->Hp > 0) {
                set.units.emplace_back(unit);
                (unit->team == TeamType::Player ? set.playerUnits : set.enemyUnits) += 1;
            }
        // Several ropes can share an end, and each is followed.
        const auto [from, to] = hanging_.equal_range(end);
        for (auto it = from; it != to; ++it) Rope(*it->second);
    }

    std::multimap<const SceneObject*, const Vines*> hanging_;
    std::map<const Bar*, bool> seen_;
};

}  // namespace

// The broken rope itself is not in the result, only the plank it carries and what is below.
FallingSet WhatFallsIfBroken(const Vines& rope) {
    Walk walk;
    walk.Carried(rope);
    return walk.set;
}

// Here the broken plank is part of the result, as the first entry of planks.
FallingSet WhatFallsIfBroken(const Bar& plank) {
    Walk walk;
    walk.Plank(plank);
    return walk.set;
}
