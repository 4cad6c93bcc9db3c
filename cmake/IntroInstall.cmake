# Installing the program (cmake --install) the way Debian lays out a game,
# with CMAKE_INSTALL_PREFIX /usr when packaging:
#   games/mini-intro                          the program
#   share/games/mini-intro/qzmus1..7.xm       the modules, opened from the current folder
#   lib/games/mini-intro/mini-intro-video.so  the video encoder, loaded by --record
# and what a desktop shows it with: a menu entry that starts the program in
# the modules' folder, the gift icon at the theme's sizes, AppStream
# metadata and a manual page. The files behind them are in tools/linux.
if(WIN32 OR EMSCRIPTEN)
  return()  # the Windows package and the page are zips of their own (tools/windows, tools/web)
endif()

include(GNUInstallDirs)
set(INTRO_INSTALL_BINDIR games CACHE STRING "Where the program goes, relative to the prefix")
set(INTRO_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/mini-intro CACHE STRING
  "Where the seven modules go, relative to the prefix")
set(INTRO_INSTALL_MODULEDIR lib/games/mini-intro CACHE STRING
  "Where the video encoder module goes, relative to the prefix")
set(INTRO_APP_ID org.tealgate.MiniIntro)  # the desktop entry's, the icon's and the metadata's name
set(INTRO_ICON_SIZES 16 24 32 48 64 128 256)  # pixels, the hicolor theme's usual sizes
set(INTRO_LINUX_DIR ${CMAKE_SOURCE_DIR}/tools/linux)
set(INTRO_LINUX_OUT ${CMAKE_BINARY_DIR}/linux)

foreach(dir BINDIR DATADIR MODULEDIR)
  cmake_path(ABSOLUTE_PATH INTRO_INSTALL_${dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} NORMALIZE
    OUTPUT_VARIABLE INTRO_FULL_${dir})
endforeach()

# The installed program finds its encoder relative to its own folder, so the
# installed tree can move as a whole; beside the program (the build tree) is
# tried first.
if(TARGET intro_driver_video)
  cmake_path(RELATIVE_PATH INTRO_FULL_MODULEDIR BASE_DIRECTORY ${INTRO_FULL_BINDIR}
    OUTPUT_VARIABLE INTRO_MODULE_FROM_PROGRAM)
  target_compile_definitions(intro_driver_video PRIVATE INTRO_VIDEO_MODULE_DIR="${INTRO_MODULE_FROM_PROGRAM}")
endif()

install(TARGETS mini-intro RUNTIME DESTINATION ${INTRO_INSTALL_BINDIR})
if(TARGET intro_video_module)
  install(TARGETS intro_video_module LIBRARY DESTINATION ${INTRO_INSTALL_MODULEDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)  # loaded, never run
endif()
install(FILES ${INTRO_MODULES} DESTINATION ${INTRO_INSTALL_DATADIR})

# The menu entry: run the program where its modules are.
set(INTRO_DESKTOP_EXEC ${INTRO_FULL_BINDIR}/mini-intro)
set(INTRO_DESKTOP_PATH ${INTRO_FULL_DATADIR})
configure_file(${INTRO_LINUX_DIR}/${INTRO_APP_ID}.desktop.in ${INTRO_LINUX_OUT}/${INTRO_APP_ID}.desktop @ONLY)
install(FILES ${INTRO_LINUX_OUT}/${INTRO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

# The metadata names the release; it must be this version's.
set(INTRO_METAINFO ${INTRO_LINUX_DIR}/${INTRO_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${INTRO_METAINFO})
file(READ ${INTRO_METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${INTRO_METAINFO}: its newest release is '${CMAKE_MATCH_1}', the project is "
    "${PROJECT_VERSION}: add a <release> for ${PROJECT_VERSION}")
endif()
install(FILES ${INTRO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The gift box of the art, crisp at every size of the icon theme.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(INTRO_ICONS)
foreach(size ${INTRO_ICON_SIZES})
  list(APPEND INTRO_ICONS ${INTRO_LINUX_OUT}/icons/${size}x${size}/apps/${INTRO_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${INTRO_ICONS}
  COMMAND Python3::Interpreter ${INTRO_LINUX_DIR}/make_icons.py ${INTRO_GIFT_PICTURE} ${INTRO_KEY_COLOUR} ${INTRO_APP_ID}
    ${INTRO_LINUX_OUT}/icons ${INTRO_ICON_SIZES}
  DEPENDS ${INTRO_LINUX_DIR}/make_icons.py ${CMAKE_SOURCE_DIR}/tools/windows/make_icon.py ${INTRO_GIFT_PICTURE}
  COMMENT "Making the desktop icons")
install(DIRECTORY ${INTRO_LINUX_OUT}/icons/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)

# The manual page, section 6 (games), compressed as Debian keeps them.
set(INTRO_MAN_DATADIR ${INTRO_FULL_DATADIR})
set(INTRO_MAN_MODULEDIR ${INTRO_FULL_MODULEDIR})
configure_file(${INTRO_LINUX_DIR}/mini-intro.6.in ${INTRO_LINUX_OUT}/mini-intro.6 @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${INTRO_LINUX_OUT}/mini-intro.6.gz
  COMMAND ${GZIP} -9 --no-name --force --keep ${INTRO_LINUX_OUT}/mini-intro.6
  DEPENDS ${INTRO_LINUX_OUT}/mini-intro.6
  COMMENT "Compressing the manual page")
install(FILES ${INTRO_LINUX_OUT}/mini-intro.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_custom_target(intro_desktop_files ALL DEPENDS ${INTRO_ICONS} ${INTRO_LINUX_OUT}/mini-intro.6.gz)
