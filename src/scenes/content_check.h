#pragma once
// The check of what the data validator cannot see: the object spawner's asset names templates
// that the program builds, and each must exist and carry the component its spawn returns.
// Run at start-up, after the templates are registered: a fault is one line each on `err`
// ("<file>: /Bar: template \"Plank\" does not exist") and false, so the program stops (exit 2)
// before a match rather than crashing in one; `data validate` runs it too.

#include <iosfwd>
#include <string>

struct ObjectPoolerData;

namespace Scenes {

// `names` null: the asset is missing, reported as such.
bool CheckPoolerTemplates(const ObjectPoolerData* names, const std::string& file,
                          std::ostream& err);

}  // namespace Scenes
