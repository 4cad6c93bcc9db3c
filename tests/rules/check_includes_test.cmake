# The include check on a tree of a few files: it passes a tree that keeps
# the table, and fails one that breaks it, naming each break at its line.
#   cmake -DROOT=<source dir> -DWORK=<empty folder> -P tests/rules/check_includes_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/cmake")
file(COPY "${ROOT}/cmake/CheckIncludes.cmake" "${ROOT}/cmake/include_rules.txt" DESTINATION "${WORK}/cmake")

# Writes the file $1 (relative to the tree) with the lines given.
function(write path)
  list(JOIN ARGN "\n" text)
  file(WRITE "${WORK}/${path}" "${text}\n")
endfunction()

# Runs the check; sets `passed` and `said` (what it printed).
function(check)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${WORK}/cmake/CheckIncludes.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    set(passed TRUE PARENT_SCOPE)
  else()
    set(passed FALSE PARENT_SCOPE)
  endif()
  set(said "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_said text)
  string(FIND "${said}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say\n  ${text}\nIt said:\n${said}")
  endif()
endfunction()

# A tree that keeps the rules: the front end sees the session and the
# facts, the layers link downwards.
write(intro/intro_session.h "#pragma once" "#include \"intro/facts.h\"")
write(intro/facts.h "#pragma once")
write(intro/main_form.h "#pragma once" "#include \"game/sprites.h\"")
write(game/sprites.h "#pragma once")
write(app/main.cpp "#include \"intro/intro_session.h\"" "#include \"intro/facts.h\"")
write(intro/CMakeLists.txt "add_library(intro_core STATIC main_form.cpp)"
  "target_link_libraries(intro_core PUBLIC intro_game intro_music)")
write(music/CMakeLists.txt "add_library(intro_music STATIC music_player.cpp)"
  "# a comment naming target_link_libraries(intro_music PUBLIC intro_core) is no link"
  "target_link_libraries(intro_music PUBLIC intro_platform)")
write(app/CMakeLists.txt "add_executable(mini-intro main.cpp)"
  "target_link_libraries(mini-intro PRIVATE intro_core"
  "  intro_driver_sdl SDL2::SDL2)")
check()
if(NOT passed)
  message(FATAL_ERROR "a tree that keeps the rules failed:\n${said}")
endif()
expect_said("include rules: 5 files and 5 links between the layers keep them")

# Each kind of break, at its line.
write(app/main.cpp "#include \"intro/intro_session.h\"" "" "#include \"intro/main_form.h\"")
write(bench/main.cpp "#include \"game/sprites.h\"")
write(music/CMakeLists.txt "add_library(intro_music STATIC music_player.cpp)" ""
  "target_link_libraries(intro_music PUBLIC intro_platform"
  "  intro_assets)")
write(tools/soak/CMakeLists.txt "add_executable(intro-soak-too intro_soak.cpp)"
  "target_link_libraries(intro-soak-too PRIVATE intro_offscreen_run)")
check()
if(passed)
  message(FATAL_ERROR "a tree that breaks the rules passed:\n${said}")
endif()
expect_said("${WORK}/app/main.cpp:3: error: app/ may not include intro/main_form.h (app/ may include intro/intro_session.h intro/facts.h ")
expect_said("${WORK}/bench/main.cpp:1: error: game/sprites.h is private to game/ and intro/")
expect_said("${WORK}/music/CMakeLists.txt:3: error: intro_music (music/) may not link intro_assets (assets/): music/ may include platform/components/ ")
expect_said("${WORK}/tools/soak/CMakeLists.txt:2: error: intro-soak-too links intro_offscreen_run (app/) but names no folder")
expect_said("include rules: 4 break(s)")
file(REMOVE_RECURSE "${WORK}")
message(STATUS "the include check keeps and breaks as its table says")
