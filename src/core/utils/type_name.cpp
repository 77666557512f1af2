/*
 * Turns a compiler's function signature into a dotted type name: one step cuts out the type's
 * spelling, the other replaces its scope marks.
 */
#include "core/utils/type_name.h"

namespace Corvane::Core::Runtime::Utils::detail {

// The result points into signature's characters and must not outlive them.
std::string_view TypeFromSignature(std::string_view signature) {
    constexpr std::string_view kMarker = "T = ";
    std::size_t begin = signature.find(kMarker);
    if (begin == std::string_view::npos) return signature;  // an unknown compiler: show it all
    begin += kMarker.size();
    // g++ may list more template arguments after a ';'; the signature closes with ']'.
    std::size_t end = signature.find(';', begin);
    // Searching from the back keeps brackets within the type: "[T = int[3]]" gives "int[3]".
    if (end == std::string_view::npos) end = signature.rfind(']');
    if (end == std::string_view::npos || end < begin) end = signature.size();
    return signature.substr(begin, end - begin);
}

std::string DottedTypeName(std::string_view spelling) {
    std::string out;
    out.reserve(spelling.size());
    for (std::size_t i = 0; i < spelling.size(); ++i) {
        // Only a pair becomes a dot: "a::B" gives "a.B", while a single colon is kept.
        if (spelling[i] == ':' && i + 1 < spelling.size() && spelling[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += spelling[i];
        }
    }
    return out;
}

}  // namespace Corvane::Core::Runtime::Utils::detail
