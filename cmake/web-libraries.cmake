# The libraries of the web build, from the prefix tools/web/deps.sh makes
# (WEB_DEPS_PREFIX), under the target names the Linux build gets from
# pkg-config, so the rest of the build reads the same. emscripten's own
# toolchain file leaves pkg-config looking at the build machine's libraries;
# it is pointed at the prefix alone here.
if(NOT WEB_DEPS_PREFIX OR NOT EXISTS ${WEB_DEPS_PREFIX}/lib/pkgconfig)
  message(FATAL_ERROR "WEB_DEPS_PREFIX must name the folder tools/web/deps.sh printed")
endif()
set(ENV{PKG_CONFIG_LIBDIR} ${WEB_DEPS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
# pkg-config's answers are cached once found; a new prefix (new libraries,
# after tools/web/deps.sh changed) asks again, so the program links those.
if(NOT "${WEB_DEPS_PREFIX}" STREQUAL "${WEB_DEPS_PREFIX_ASKED}")
  get_cmake_property(cached CACHE_VARIABLES)
  list(FILTER cached INCLUDE REGEX "^(__pkg_config_checked_|pkgcfg_lib_)(SDL2|OPENMPT)")
  foreach(variable IN LISTS cached)
    unset(${variable} CACHE)
  endforeach()
  set(WEB_DEPS_PREFIX_ASKED "${WEB_DEPS_PREFIX}" CACHE INTERNAL "the prefix pkg-config was last asked about")
endif()
# The archives lie outside emscripten's own library root, where its
# toolchain file otherwise confines the search.
set(saved_library_mode ${CMAKE_FIND_ROOT_PATH_MODE_LIBRARY})
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ${saved_library_mode})
set(INTRO_RECORD OFF)

# The program's errors reach its boxes through exceptions, as on the
# desktop; the libraries were built with them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# SDL's Web Audio code calls these JavaScript library functions from EM_ASM
# blocks, which emscripten cannot see as dependencies (its own SDL2 port adds
# them the same way; without them the page fails with "autoResumeAudioContext
# is not defined"). A file keeps the '$' names off every command line.
# emscripten 3.1.6's HTML minifier fails on Debian when the output is an
# .html page (and is unused otherwise).
add_link_options("-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl2-library-funcs.json"
  -sMINIFY_HTML=0)
