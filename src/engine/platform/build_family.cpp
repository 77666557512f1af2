#include "engine/platform/build_family.h"

#include <cstdlib>  // any C library header defines __GLIBC__ where the library is glibc

namespace Engine {

const char* BuildFamily() {
#if defined(__EMSCRIPTEN__)
    return "wasm32-musl";  // emscripten's C library and its maths are musl's
#elif defined(__x86_64__) && defined(__GLIBC__)
    return "x86_64-glibc";
#elif defined(__aarch64__) && defined(__GLIBC__)
    return "aarch64-glibc";
#elif defined(__x86_64__)
    return "x86_64-other";
#else
    return "unknown";
#endif
}

}  // namespace Engine
