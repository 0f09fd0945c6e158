# The libraries built from source folders by this build instead of taken from the system's packages:
# the web build (Emscripten) and the phone build use this path. Whoever provides the sources only
# sets the folders; the targets made here carry the names the desktop build gets from its packages
# (SDL2::SDL2, SQLite::SQLite3, PkgConfig::BULLET, RECAST_LIB/DETOUR_LIB/DETOUR_CROWD_LIB, fmt::fmt,
# nlohmann_json::nlohmann_json, CLI11::CLI11, PkgConfig::GL, PkgConfig::SDL2_MIXER), so nothing else
# in the build asks where a library came from.
#
# Cache variables, one source folder a library (scripts/fetch_sources.sh unpacks Debian's source
# packages and prints them; the Android build sets them from its pinned downloads):
#   PEEKABOO_SDL2_SOURCE_DIR    SDL2's source tree (its own CMakeLists.txt is used)
#   PEEKABOO_BULLET_SOURCE_DIR  Bullet's tree; only src/BulletCollision and src/LinearMath are built
#   PEEKABOO_RECAST_SOURCE_DIR  recastnavigation's tree: Recast/, Detour/, DetourCrowd/
#   PEEKABOO_SQLITE_SOURCE_DIR  a folder holding the amalgamation, sqlite3.c and sqlite3.h
#   PEEKABOO_SDL2_SHARED        SDL2 as a shared library (the phone: SDL's activity loads it); else static
# Header-only libraries, each a folder that holds the include root (fmt/, nlohmann/, CLI/, glm/) or
# the stb headers; unset, they are the system's headers (Debian's -dev packages), linked one folder
# at a time into the build tree so that a cross compiler never sees the rest of /usr/include:
#   PEEKABOO_FMT_INCLUDE_DIR  PEEKABOO_JSON_INCLUDE_DIR  PEEKABOO_CLI11_INCLUDE_DIR
#   PEEKABOO_GLM_INCLUDE_DIR  PEEKABOO_STB_INCLUDE_DIR

set(PEEKABOO_SDL2_SOURCE_DIR "" CACHE PATH "SDL2's source tree")
set(PEEKABOO_BULLET_SOURCE_DIR "" CACHE PATH "Bullet's source tree")
set(PEEKABOO_RECAST_SOURCE_DIR "" CACHE PATH "recastnavigation's source tree")
set(PEEKABOO_SQLITE_SOURCE_DIR "" CACHE PATH "A folder with SQLite's amalgamation (sqlite3.c, sqlite3.h)")
option(PEEKABOO_SDL2_SHARED "Build SDL2 from source as a shared library" OFF)

function(peekaboo_require_source var probe)
  if(NOT ${var} OR NOT EXISTS "${${var}}/${probe}")
    message(FATAL_ERROR "${var} must name a folder holding ${probe} (is \"${${var}}\"); "
                        "scripts/fetch_sources.sh unpacks the sources and prints the settings")
  endif()
endfunction()
peekaboo_require_source(PEEKABOO_SDL2_SOURCE_DIR CMakeLists.txt)
peekaboo_require_source(PEEKABOO_BULLET_SOURCE_DIR src/LinearMath/btScalar.h)
peekaboo_require_source(PEEKABOO_RECAST_SOURCE_DIR Detour/Include/DetourNavMesh.h)
peekaboo_require_source(PEEKABOO_SQLITE_SOURCE_DIR sqlite3.c)

# A header-only library's include root: the given folder, else a folder of links to the system's.
function(peekaboo_header_root var)
  cmake_parse_arguments(ARG "" "PROBE" "LINKS" ${ARGN})
  if(NOT ${var})
    set(root ${CMAKE_BINARY_DIR}/system-headers/${var})
    foreach(link ${ARG_LINKS})
      if(NOT EXISTS /usr/include/${link})
        message(FATAL_ERROR "${var} is unset and /usr/include/${link} is missing (scripts/setup.sh installs it)")
      endif()
      get_filename_component(parent ${root}/${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      if(NOT EXISTS ${root}/${link})
        file(CREATE_LINK /usr/include/${link} ${root}/${link} SYMBOLIC)
      endif()
    endforeach()
    set(${var} ${root} CACHE PATH "Include root of a header-only library" FORCE)
  endif()
  if(NOT EXISTS "${${var}}/${ARG_PROBE}")
    message(FATAL_ERROR "${var} (${${var}}) holds no ${ARG_PROBE}")
  endif()
endfunction()
set(PEEKABOO_FMT_INCLUDE_DIR "" CACHE PATH "Include root holding fmt/")
set(PEEKABOO_JSON_INCLUDE_DIR "" CACHE PATH "Include root holding nlohmann/")
set(PEEKABOO_CLI11_INCLUDE_DIR "" CACHE PATH "Include root holding CLI/")
set(PEEKABOO_GLM_INCLUDE_DIR "" CACHE PATH "Include root holding glm/")
set(PEEKABOO_STB_INCLUDE_DIR "" CACHE PATH "Folder holding the stb headers")
peekaboo_header_root(PEEKABOO_FMT_INCLUDE_DIR PROBE fmt/format-inl.h LINKS fmt)
peekaboo_header_root(PEEKABOO_JSON_INCLUDE_DIR PROBE nlohmann/json.hpp LINKS nlohmann)
peekaboo_header_root(PEEKABOO_CLI11_INCLUDE_DIR PROBE CLI/CLI.hpp LINKS CLI)
peekaboo_header_root(PEEKABOO_GLM_INCLUDE_DIR PROBE glm/glm.hpp LINKS glm)
# Debian's stb folder holds nothing but stb's headers, so it can be used as it is.
if(NOT PEEKABOO_STB_INCLUDE_DIR)
  set(PEEKABOO_STB_INCLUDE_DIR /usr/include/stb CACHE PATH "Folder holding the stb headers" FORCE)
endif()
if(NOT EXISTS ${PEEKABOO_STB_INCLUDE_DIR}/stb_truetype.h)
  message(FATAL_ERROR "PEEKABOO_STB_INCLUDE_DIR (${PEEKABOO_STB_INCLUDE_DIR}) holds no stb_truetype.h")
endif()

# fmt's compiled part is small: header-only keeps one less library to build.
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PEEKABOO_FMT_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PEEKABOO_JSON_INCLUDE_DIR})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PEEKABOO_CLI11_INCLUDE_DIR})
include_directories(SYSTEM ${PEEKABOO_GLM_INCLUDE_DIR})
set(STB_INCLUDE_DIR ${PEEKABOO_STB_INCLUDE_DIR})

# SDL2 through its own CMake build, only the parts a game needs.
if(PEEKABOO_SDL2_SHARED)
  set(SDL_SHARED ON CACHE BOOL "" FORCE)
  set(SDL_STATIC OFF CACHE BOOL "" FORCE)
else()
  set(SDL_SHARED OFF CACHE BOOL "" FORCE)
  set(SDL_STATIC ON CACHE BOOL "" FORCE)
endif()
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL2_DISABLE_SDL2MAIN ON CACHE BOOL "" FORCE)
# Another project's code: built with its own warnings, not ours (a subfolder takes this folder's
# options at the moment it is added).
get_directory_property(our_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "-w")
add_subdirectory(${PEEKABOO_SDL2_SOURCE_DIR} ${CMAKE_BINARY_DIR}/deps/sdl2 EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${our_options}")

# SQLite from its amalgamation; no loadable extensions. Without threads (the browser) it is built
# single-threaded, which is all the game uses.
add_library(peekaboo_sqlite3 STATIC ${PEEKABOO_SQLITE_SOURCE_DIR}/sqlite3.c)
target_include_directories(peekaboo_sqlite3 SYSTEM PUBLIC ${PEEKABOO_SQLITE_SOURCE_DIR})
target_compile_definitions(peekaboo_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
if(EMSCRIPTEN)
  target_compile_definitions(peekaboo_sqlite3 PRIVATE SQLITE_THREADSAFE=0)
endif()
target_compile_options(peekaboo_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS peekaboo_sqlite3)

# Bullet's collision module and its maths, the only parts the game uses.
file(GLOB_RECURSE bullet_srcs ${PEEKABOO_BULLET_SOURCE_DIR}/src/BulletCollision/*.cpp
  ${PEEKABOO_BULLET_SOURCE_DIR}/src/LinearMath/*.cpp)
add_library(peekaboo_bullet STATIC ${bullet_srcs})
target_include_directories(peekaboo_bullet SYSTEM PUBLIC ${PEEKABOO_BULLET_SOURCE_DIR}/src)
target_compile_options(peekaboo_bullet PRIVATE -w)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_LINK_LIBRARIES peekaboo_bullet)

# Recast, Detour and DetourCrowd.
foreach(part Recast Detour DetourCrowd)
  file(GLOB part_srcs ${PEEKABOO_RECAST_SOURCE_DIR}/${part}/Source/*.cpp)
  add_library(peekaboo_${part} STATIC ${part_srcs})
  target_include_directories(peekaboo_${part} SYSTEM PUBLIC ${PEEKABOO_RECAST_SOURCE_DIR}/${part}/Include)
  target_compile_options(peekaboo_${part} PRIVATE -w)
endforeach()
target_link_libraries(peekaboo_Recast PUBLIC peekaboo_Detour)
target_link_libraries(peekaboo_DetourCrowd PUBLIC peekaboo_Detour)
set(RECAST_LIB peekaboo_Recast)
set(DETOUR_LIB peekaboo_Detour)
set(DETOUR_CROWD_LIB peekaboo_DetourCrowd)
set(RECAST_INCLUDE_DIR ${PEEKABOO_RECAST_SOURCE_DIR}/Recast/Include ${PEEKABOO_RECAST_SOURCE_DIR}/Detour/Include
  ${PEEKABOO_RECAST_SOURCE_DIR}/DetourCrowd/Include)

# OpenGL ES 3: WebGL 2 in the browser, the NDK's GLESv3 on the phone. The game mixes its own sound
# on SDL's audio, so there is no mixer library.
add_library(PkgConfig::GL INTERFACE IMPORTED)
if(EMSCRIPTEN)
  set_target_properties(PkgConfig::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
elseif(ANDROID)
  set_target_properties(PkgConfig::GL PROPERTIES INTERFACE_LINK_LIBRARIES "GLESv3;EGL")
else()
  find_library(PEEKABOO_GLES_LIB GLESv2 REQUIRED)
  set_target_properties(PkgConfig::GL PROPERTIES INTERFACE_LINK_LIBRARIES ${PEEKABOO_GLES_LIB})
endif()
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
