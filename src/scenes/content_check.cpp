/*
 * Builds a temporary ObjectPooler from the asset's names and prints what its own template check
 * finds.
 */
#include "scenes/content_check.h"

#include <ostream>

#include "combat/object_pooler.h"

namespace Scenes {

bool CheckPoolerTemplates(const ObjectPoolerData* names, const std::string& file,
                          std::ostream& err) {
    if (!names) {
        err << file << ": /: no ObjectPooler asset: the game cannot spawn units, ropes or planks\n";
        return false;
    }
    const auto problems = ObjectPooler(*names).CheckTemplates();
    // Every problem is printed before failing, so one run lists them all.
    for (const auto& p : problems) err << file << ": " << p.pointer << ": " << p.message << '\n';
    return problems.empty();
}

}  // namespace Scenes
