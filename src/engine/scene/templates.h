#pragma once
// Templates: the registry of object templates (what an editor keeps in its resource folder).
// A template is a SceneObject tree outside every loaded scene, so finding active components
// never sees it and its components receive no hooks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class Templates {
public:
    // A new empty template root, owned by the registry under its name (a later template with
    // the same name replaces the earlier one).
    static SceneObject& Create(std::string name);
    static SceneObject* Find(std::string_view name);
    static void Remove(std::string_view name);
    static void Clear();
};

}  // namespace Engine
