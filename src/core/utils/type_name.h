#pragma once
// FullTypeName<T>(): the dotted, namespace-qualified name of a class as the framework's log
// lines print it ("Corvane.Core.Runtime.TickManager.TickManager"; a class in the global
// namespace is just its own name). Read from the compiler's own spelling of T, so no class has
// to repeat its name by hand.

#include <string>
#include <string_view>

namespace Corvane::Core::Runtime::Utils {

namespace detail {
// "::" becomes "." ; the rest is kept as the compiler wrote it.
std::string DottedTypeName(std::string_view compilerSpelling);

template <class T>
constexpr const char* SignatureOf() {
    // g++: "... SignatureOf() [with T = ns::Name]"; clang: "... SignatureOf() [T = ns::Name]".
    return __PRETTY_FUNCTION__;
}
// The type part of SignatureOf's text.
std::string_view TypeFromSignature(std::string_view signature);
}  // namespace detail

template <class T>
std::string_view FullTypeName() {
    static const std::string name =
        detail::DottedTypeName(detail::TypeFromSignature(detail::SignatureOf<T>()));
    return name;
}

}  // namespace Corvane::Core::Runtime::Utils
