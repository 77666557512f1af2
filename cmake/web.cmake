# The browser build (configured with emcmake by scripts/web.sh). SDL2, SDL2_ttf, FreeType, Box2D
# and zlib come from RR_WEB_PREFIX, built there for WebAssembly from Debian's source packages;
# the header-only libraries (GLM, nlohmann-json, spdlog with fmt, CLI11) from Debian's -dev
# packages, through links in RR_WEB_PREFIX/include (their folder, /usr/include, also holds the
# host's C library, which must not be on a WebAssembly include path). GL is the browser's
# WebGL 2 through emscripten's own headers, so libepoxy has no part here.

set(RR_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the libraries built for the web")
if(NOT RR_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs RR_WEB_PREFIX (scripts/web.sh sets it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${RR_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${RR_WEB_PREFIX}")

# Exceptions on: the loaders and the settings store catch a parse error to report it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A routine handing over to the next one is a tail call (symmetric transfer), which WebAssembly
# has only with this feature (every current browser: Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# libc++ 13 keeps coroutines under std::experimental (web/libcxx/coroutine): clang 14 warns
# that it will stop looking there, which its successors' libc++ no longer needs.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# What the toolchain's older libc++ lacks (web/libcxx says what), ahead of libc++ itself.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/libcxx")

# Ours, not the SDL2 port's files in emscripten's own tree (which would download SDL).
set(SDL2_DIR "${RR_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_ttf_DIR "${RR_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "" FORCE)
set(box2d_DIR "${RR_WEB_PREFIX}/lib/cmake/box2d" CACHE PATH "" FORCE)
set(freetype_DIR "${RR_WEB_PREFIX}/lib/cmake/freetype" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)

function(rr_web_interface name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE "${RR_WEB_PREFIX}/include")
endfunction()
rr_web_interface(glm::glm)
rr_web_interface(nlohmann_json::nlohmann_json)
rr_web_interface(CLI11::CLI11)
rr_web_interface(spdlog::spdlog)
# Debian's spdlog is built against the shared fmt; here both are header-only.
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)
rr_web_interface(PkgConfig::EPOXY)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${RR_WEB_PREFIX}/lib/libz.a"
                                            INTERFACE_INCLUDE_DIRECTORIES "${RR_WEB_PREFIX}/include")
# Static builds only: the shared targets' names for the rest of the build.
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${lib})
    add_library(${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib} INTERFACE ${lib}-static)
  endif()
endforeach()
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE freetype)

# rr_web_page(TARGET): the program as the page loads it — roperumble.js, its .wasm, and
# roperumble.data holding the designer data and the font, which the program finds at the paths
# it looks at on a desktop (the page passes --assets /assets).
function(rr_web_page target)
  set(font /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
    # SDL's audio calls these from its own JavaScript: its sound starts at the first gesture.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_functions.json"
    "--pre-js=${CMAKE_SOURCE_DIR}/src/engine/web/browser_storage.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${RR_LOCALE_DIR}@/locale"
    "--preload-file=${font}/DejaVuSans.ttf@${font}/DejaVuSans.ttf"
    "--preload-file=${font}/DejaVuSans-Bold.ttf@${font}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${CMAKE_SOURCE_DIR}/src/engine/web/browser_storage.js")
  # The catalogues are packed into roperumble.data: a changed translation packs it again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${rr_catalogues})
endfunction()
