/*
 * Runs the template check on a temporary ObjectPooler made from the asset's names, writes each
 * problem after the file name, and succeeds only when there are none.
 */
#include "content/content_check.h"

#include <ostream>

#include "level/object_pooler.h"

namespace Content {

bool CheckPoolerTemplates(const ObjectPoolerData* names, const std::string& file,
                          std::ostream& err) {
    if (!names) {
        err << file << ": no ObjectPooler asset: the game cannot spawn units, ropes or planks\n";
        return false;
    }
    const std::vector<std::string> problems = ObjectPooler(*names).CheckTemplates();
    for (const std::string& p : problems) err << file << ": " << p << '\n';
    return problems.empty();
}

}  // namespace Content
