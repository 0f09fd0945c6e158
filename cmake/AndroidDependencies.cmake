# The libraries of the phone build, each checked out from its public git repository at a pinned
# commit: the releases of the Debian 12 packages the desktop build uses, so both builds run the same
# code. A commit names its whole tree, so what is compiled is what was pinned, whatever an address
# serves the day it is fetched; nothing is trusted for being the first download. To move a library
# to another release, look up the commit of its tag (git ls-remote URL 'TAG^{}'), review the
# change, and edit its line below.
#
# Included by the configure (the NDK's toolchain), it checks out what is missing, then builds the
# libraries from those folders through cmake/SourceDependencies.cmake, as the browser and a desktop
# from-source build do. Run as a script (cmake -P cmake/AndroidDependencies.cmake), it only checks
# out: Gradle runs that before compiling SDL's Java glue, which comes from the same SDL tree.
# Whichever comes first does the work (Android Studio's first sync configures before it builds);
# a lock keeps two runs from checking out at once.
#
#   PEEKABOO_SOURCES_DIR       where the checkouts go (default android/build/sources), shared by
#                              every ABI and build type so each is fetched once
#   PEEKABOO_SOURCES_GIT_BASE  a place serving the same repositories (a mirror, a local copy) in
#                              place of https://github.com/; the commits still decide what is built

include(FetchContent)

get_filename_component(peekaboo_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT PEEKABOO_SOURCES_DIR)
  set(PEEKABOO_SOURCES_DIR ${peekaboo_root}/android/build/sources)
endif()
if(NOT PEEKABOO_SOURCES_GIT_BASE)
  set(PEEKABOO_SOURCES_GIT_BASE https://github.com/)
endif()

# name, repository, commit, and the release that commit is.
set(peekaboo_pinned_sources
  "sdl2 libsdl-org/SDL ac13ca9ab691e13e8eebe9684740ddcb0d716203 release-2.26.5"
  "bullet3 bulletphysics/bullet3 7dee3436e747958e7088dfdcea0e4ae031ce619e 3.24"
  "recastnavigation recastnavigation/recastnavigation e75adf86f91eb3082220085e42dda62679f9a3ea e75adf8 (Debian's 1.5.1+git20210215)"
  # SQLite's own repository holds no amalgamation (making one needs Tcl); this one keeps each
  # release's amalgamation as published, and the sqlite3.h of this commit is Debian's 3.40.1 header.
  "sqlite algoritnl/sqlite-amalgamation 87caba95dc5d7173c1c0202ba62e6e2332767d35 version-3.40.1"
  "fmt fmtlib/fmt a33701196adfad74917046096bf5a2aa0ab0bb50 9.1.0"
  "json nlohmann/json bc889afb4c5bf1c0d8ee29ef35eaaf4c8bef8a5d v3.11.2"
  "glm g-truc/glm bf71a834948186f4097caa076cd2663c69a10e1e 0.9.9.8"
  "cli11 CLIUtils/CLI11 70f8072f9dd2292fd0b9f9e5f58e279f60483ed3 v2.1.2"
  "stb nothings/stb 8b5f1f37b5b75829fc72d38e7b5d4bcbf8a26d55 8b5f1f3 (Debian's 0.0~git20220908)")

# Checks out one library at its commit into PEEKABOO_SOURCES_DIR/<name> and refuses a tree that is
# at another commit or was changed after the checkout.
function(peekaboo_checkout name repository commit)
  set(dir ${PEEKABOO_SOURCES_DIR}/${name})
  # The download steps are a small CMake project of their own, one a generator: the configure and
  # the script may be run with different ones.
  string(MAKE_C_IDENTIFIER "${CMAKE_GENERATOR}" generator)
  set(steps ${PEEKABOO_SOURCES_DIR}/.fetch/${generator}/${name})
  FetchContent_Populate(${name} QUIET
    GIT_REPOSITORY ${PEEKABOO_SOURCES_GIT_BASE}${repository}.git
    GIT_TAG ${commit}
    GIT_SUBMODULES ""
    SOURCE_DIR ${dir}
    SUBBUILD_DIR ${steps}-subbuild
    BINARY_DIR ${steps}-build)
  execute_process(COMMAND git -C ${dir} rev-parse HEAD OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed OR NOT head STREQUAL commit)
    message(FATAL_ERROR "${dir} is at ${head}, not at the pinned ${commit}: remove the folder to fetch it again")
  endif()
  execute_process(COMMAND git -C ${dir} status --porcelain --untracked-files=no OUTPUT_VARIABLE changed)
  if(changed)
    message(FATAL_ERROR "${dir} differs from the pinned commit ${commit}:\n${changed}Remove the folder to fetch it again")
  endif()
  set(peekaboo_${name}_dir ${dir} PARENT_SCOPE)
endfunction()

function(peekaboo_checkout_all)
  file(MAKE_DIRECTORY ${PEEKABOO_SOURCES_DIR})
  file(LOCK ${PEEKABOO_SOURCES_DIR}/.lock GUARD FUNCTION TIMEOUT 3600)
  foreach(line ${peekaboo_pinned_sources})
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 repository)
    list(GET fields 2 commit)
    message(STATUS "Source of ${name}: ${repository} at ${commit}")
    peekaboo_checkout(${name} ${repository} ${commit})
    set(peekaboo_${name}_dir ${peekaboo_${name}_dir} PARENT_SCOPE)
  endforeach()
endfunction()
peekaboo_checkout_all()

if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

# The folders, under the names the from-source build reads. SDL is a shared library: SDL's
# activity loads libSDL2.so, then the game's libmain.so.
set(PEEKABOO_SDL2_SOURCE_DIR ${peekaboo_sdl2_dir} CACHE PATH "SDL2's source tree" FORCE)
set(PEEKABOO_BULLET_SOURCE_DIR ${peekaboo_bullet3_dir} CACHE PATH "Bullet's source tree" FORCE)
set(PEEKABOO_RECAST_SOURCE_DIR ${peekaboo_recastnavigation_dir} CACHE PATH "recastnavigation's source tree" FORCE)
set(PEEKABOO_SQLITE_SOURCE_DIR ${peekaboo_sqlite_dir}/source CACHE PATH "SQLite's amalgamation" FORCE)
set(PEEKABOO_FMT_INCLUDE_DIR ${peekaboo_fmt_dir}/include CACHE PATH "Include root holding fmt/" FORCE)
set(PEEKABOO_JSON_INCLUDE_DIR ${peekaboo_json_dir}/include CACHE PATH "Include root holding nlohmann/" FORCE)
set(PEEKABOO_CLI11_INCLUDE_DIR ${peekaboo_cli11_dir}/include CACHE PATH "Include root holding CLI/" FORCE)
set(PEEKABOO_GLM_INCLUDE_DIR ${peekaboo_glm_dir} CACHE PATH "Include root holding glm/" FORCE)
set(PEEKABOO_STB_INCLUDE_DIR ${peekaboo_stb_dir} CACHE PATH "Folder holding the stb headers" FORCE)
set(PEEKABOO_SDL2_SHARED ON CACHE BOOL "" FORCE)
include(${CMAKE_CURRENT_LIST_DIR}/SourceDependencies.cmake)
