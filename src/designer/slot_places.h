#pragma once
// Where each slot of a side's layout ended up once built: the layout walked beside the
// formation's attachments exactly as the level builder spawned it (sub-slot 0 on the left
// end, later ones on the right; a unit on the end's second attachment, a plank on the rope
// hanging from the end). The layout preview writes each slot's key beside its object.

#include <vector>

class Bar;
class MapData;
namespace Engine {
class SceneObject;
}

struct SlotPlace {
    float slotID = 0;
    bool unit = false;
    Engine::SceneObject* object = nullptr;  // the unit, or the plank of a plank slot
};

// `rootPlank`: the side's root plank, which every root plank slot stands for.
std::vector<SlotPlace> SlotPlaces(const MapData& layout, const Bar& rootPlank);

// The root plank built under a side container (its rope's top is bound to the container).
Bar* RootPlank(const Engine::SceneObject& container);
