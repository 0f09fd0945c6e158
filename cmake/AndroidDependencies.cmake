# The libraries of the phone build, made from the source releases pinned in android/sources.lock,
# under the same target names the desktop build gets from Debian's packages. SDL comes from the
# release android/fetch-sdl.sh unpacked, the one whose Java glue the APK carries.
include(FetchContent)

file(STRINGS ${CMAKE_SOURCE_DIR}/android/sources.lock lock_lines REGEX "^[a-z0-9]+ ")
foreach(line ${lock_lines})
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 version)
  list(GET fields 2 url)
  list(GET fields 3 hash)
  set(lock_${name}_version ${version})
  set(lock_${name}_url ${url})
  set(lock_${name}_hash ${hash})
endforeach()

# Downloads and unpacks one pinned release; a missing or wrong hash stops the build.
function(peekaboo_pinned_source name)
  if(NOT lock_${name}_hash OR lock_${name}_hash STREQUAL "unpinned")
    message(FATAL_ERROR "${name} is not pinned in android/sources.lock: check the release and run android/pin-sources.sh")
  endif()
  FetchContent_Declare(${name} URL ${lock_${name}_url} URL_HASH SHA256=${lock_${name}_hash})
  FetchContent_GetProperties(${name})
  if(NOT ${name}_POPULATED)
    FetchContent_Populate(${name})
  endif()
  set(${name}_SOURCE_DIR ${${name}_SOURCE_DIR} PARENT_SCOPE)
endfunction()

# SDL2, from the unpacked release (its own CMake build gives SDL2::SDL2).
set(PEEKABOO_SDL_SOURCE_DIR ${CMAKE_SOURCE_DIR}/android/build/sdl/SDL2-${lock_sdl2_version} CACHE PATH
  "SDL2's unpacked source release")
if(NOT EXISTS ${PEEKABOO_SDL_SOURCE_DIR}/.verified)
  message(FATAL_ERROR "SDL2 is not unpacked: run android/fetch-sdl.sh (Gradle does)")
endif()
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PEEKABOO_SDL_SOURCE_DIR} ${CMAKE_BINARY_DIR}/sdl2 EXCLUDE_FROM_ALL)

# Header-only and CMake-native libraries.
peekaboo_pinned_source(fmt)
add_subdirectory(${fmt_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fmt EXCLUDE_FROM_ALL)
peekaboo_pinned_source(json)
add_subdirectory(${json_SOURCE_DIR} ${CMAKE_BINARY_DIR}/json EXCLUDE_FROM_ALL)
peekaboo_pinned_source(cli11)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${cli11_SOURCE_DIR}/include)
peekaboo_pinned_source(glm)
include_directories(SYSTEM ${glm_SOURCE_DIR})
peekaboo_pinned_source(stb)
set(STB_INCLUDE_DIR ${stb_SOURCE_DIR})

# SQLite from its amalgamation.
peekaboo_pinned_source(sqlite)
add_library(peekaboo_sqlite3 STATIC ${sqlite_SOURCE_DIR}/sqlite3.c)
target_include_directories(peekaboo_sqlite3 PUBLIC ${sqlite_SOURCE_DIR})
add_library(SQLite::SQLite3 ALIAS peekaboo_sqlite3)

# Bullet's collision module and its maths, the only parts the game uses.
peekaboo_pinned_source(bullet3)
file(GLOB_RECURSE bullet_srcs ${bullet3_SOURCE_DIR}/src/BulletCollision/*.cpp ${bullet3_SOURCE_DIR}/src/LinearMath/*.cpp)
add_library(peekaboo_bullet STATIC ${bullet_srcs})
target_include_directories(peekaboo_bullet SYSTEM PUBLIC ${bullet3_SOURCE_DIR}/src)
target_compile_options(peekaboo_bullet PRIVATE -w)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_LINK_LIBRARIES peekaboo_bullet)

# Recast, Detour and DetourCrowd.
peekaboo_pinned_source(recastnavigation)
foreach(part Recast Detour DetourCrowd)
  file(GLOB part_srcs ${recastnavigation_SOURCE_DIR}/${part}/Source/*.cpp)
  add_library(peekaboo_${part} STATIC ${part_srcs})
  target_include_directories(peekaboo_${part} SYSTEM PUBLIC ${recastnavigation_SOURCE_DIR}/${part}/Include)
endforeach()
target_link_libraries(peekaboo_DetourCrowd PUBLIC peekaboo_Detour)
set(RECAST_LIB peekaboo_Recast)
set(DETOUR_LIB peekaboo_Detour)
set(DETOUR_CROWD_LIB peekaboo_DetourCrowd)
set(RECAST_INCLUDE_DIR ${recastnavigation_SOURCE_DIR}/Recast/Include ${recastnavigation_SOURCE_DIR}/Detour/Include
  ${recastnavigation_SOURCE_DIR}/DetourCrowd/Include)

# The NDK's GLES 3 and EGL; the game mixes its own sound on SDL's audio, so no mixer library.
add_library(PkgConfig::GL INTERFACE IMPORTED)
set_target_properties(PkgConfig::GL PROPERTIES INTERFACE_LINK_LIBRARIES "GLESv3;EGL")
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
