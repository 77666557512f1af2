#pragma once
// SingletonAttribute: what a singleton class declares about how its one instance is made and
// kept. A class states it as a static member the singleton base reads, and subclasses inherit
// it with the member:
//
//     class TickManager : public Singleton<TickManager> {
//     public:
//         static constexpr SingletonAttribute kSingletonAttribute{"UpdateManager", true};
//     };
//
// A class without one must be placed in the scene; with one, a missing instance is created
// from the object template called Name.

#include <concepts>
#include <string_view>

namespace Corvane::Core::Runtime::Singleton {

struct SingletonAttribute {
    constexpr SingletonAttribute(std::string_view _name, bool _isDontDestroy)
        : Name(_name), IsDontDestroy(_isDontDestroy) {}

    std::string_view Name;  // the object template to create the instance from; empty: none
    bool IsDontDestroy;     // the instance's scene object survives scene loads
};

template <class T>
concept HasSingletonAttribute = requires {
    { T::kSingletonAttribute } -> std::convertible_to<const SingletonAttribute&>;
};

// A class may state the dotted full name its log lines use; otherwise it is read from the
// compiler's spelling of the class (see core/utils/type_name.h).
template <class T>
concept HasFullName = requires {
    { T::kFullName } -> std::convertible_to<std::string_view>;
};

}  // namespace Corvane::Core::Runtime::Singleton
