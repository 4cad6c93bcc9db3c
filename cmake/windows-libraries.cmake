# The libraries of the Windows build, from the prefix tools/windows/deps.sh
# makes (WIN_DEPS_PREFIX, see mingw-w64-x86_64.cmake), under the target names
# the Linux build gets from pkg-config, so the rest of the build reads the same.
# Everything is linked statically, the compiler's runtime included, except
# libsndfile (LGPL), whose DLL is shipped beside the program.
if(NOT WIN_DEPS_PREFIX OR NOT EXISTS ${WIN_DEPS_PREFIX}/lib/pkgconfig)
  message(FATAL_ERROR "WIN_DEPS_PREFIX must name the folder tools/windows/deps.sh printed "
    "(the windows preset takes it from the environment variable of that name)")
endif()
find_package(PkgConfig REQUIRED)

add_link_options(-static)

# An interface target from a pkg-config module's static flags. SDL's main
# wrapper and the GUI-subsystem switch are left out: the program asks for them
# itself (windows_sdl_main, WIN32), the console test program must not get them.
function(windows_static_module target module)
  pkg_check_modules(${target} REQUIRED QUIET ${module})
  set(flags ${${target}_STATIC_LDFLAGS})
  list(REMOVE_ITEM flags -mwindows -lSDL2main -lmingw32)
  add_library(PkgConfig::${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${target} SYSTEM INTERFACE ${${target}_STATIC_INCLUDE_DIRS})
  target_compile_options(PkgConfig::${target} INTERFACE ${${target}_STATIC_CFLAGS_OTHER})
  target_link_libraries(PkgConfig::${target} INTERFACE ${flags})
endfunction()

windows_static_module(SDL2 sdl2)
windows_static_module(OPENMPT libopenmpt)
windows_static_module(FREETYPE freetype2)

# SDL2_ttf writes a pkg-config module for its DLL only; the static archive
# needs FreeType and SDL after it.
find_library(WINDOWS_SDL2_TTF SDL2_ttf REQUIRED)
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE ${WINDOWS_SDL2_TTF} PkgConfig::FREETYPE PkgConfig::SDL2)

# libsndfile through its import library, named by full path so that -static
# cannot turn it into a search for a static archive.
find_package(SndFile CONFIG REQUIRED)
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SNDFILE INTERFACE SndFile::sndfile)
get_target_property(WINDOWS_SNDFILE_DLL SndFile::sndfile IMPORTED_LOCATION_RELEASE)

# SDL's WinMain-to-main bridge for the GUI program; it must come before SDL.
find_library(WINDOWS_SDL2MAIN SDL2main REQUIRED)
add_library(windows_sdl_main INTERFACE)
target_link_libraries(windows_sdl_main INTERFACE -lmingw32 ${WINDOWS_SDL2MAIN})

# FLTK's core library (static; its LGPL allows static linking by an
# exception), with the flags the fltk-config of its own build gives, as on
# Linux (FLTK 1.3 installs no pkg-config module).
# Read from the prefix each time (not cached), so a new prefix is asked.
set(fltk_config ${WIN_DEPS_PREFIX}/bin/fltk-config)
if(NOT EXISTS ${fltk_config})
  message(FATAL_ERROR "${fltk_config} is missing: WIN_DEPS_PREFIX is not what tools/windows/deps.sh builds")
endif()
foreach(kind cxxflags ldflags)
  execute_process(COMMAND sh ${fltk_config} --${kind} OUTPUT_VARIABLE fltk_${kind}
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(fltk_${kind} UNIX_COMMAND "${fltk_${kind}}")
endforeach()
list(REMOVE_ITEM fltk_ldflags -mwindows -Wl,-subsystem,windows) # the GUI program asks for its subsystem itself
add_library(fltk_toolkit INTERFACE)
target_compile_options(fltk_toolkit INTERFACE ${fltk_cxxflags})
target_link_libraries(fltk_toolkit INTERFACE ${fltk_ldflags})

# The programs in the build tree find the DLL beside them, as in the package.
if(NOT WINDOWS_SNDFILE_DLL)
  get_target_property(WINDOWS_SNDFILE_DLL SndFile::sndfile IMPORTED_LOCATION_NOCONFIG)
endif()
file(COPY ${WINDOWS_SNDFILE_DLL} DESTINATION ${CMAKE_BINARY_DIR}/bin)
