# The include rules as a step of the build: cmake/CheckIncludes.cmake runs
# over every source before the project's targets compile, and again only
# after a source or the table changes. A break stops the build with the
# rule's words at the source line.

file(GLOB_RECURSE INTRO_RULED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/intro/*.h ${CMAKE_SOURCE_DIR}/intro/*.cpp
  ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp
  ${CMAKE_SOURCE_DIR}/music/*.h ${CMAKE_SOURCE_DIR}/music/*.cpp
  ${CMAKE_SOURCE_DIR}/assets/*.h ${CMAKE_SOURCE_DIR}/assets/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp
  ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/bench/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/*.h ${CMAKE_SOURCE_DIR}/tools/*.cpp)
list(FILTER INTRO_RULED_SOURCES EXCLUDE REGEX "/node_modules/")
set(INTRO_INCLUDE_STAMP ${CMAKE_BINARY_DIR}/include_rules.checked)
add_custom_command(OUTPUT ${INTRO_INCLUDE_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${INTRO_INCLUDE_STAMP}
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  DEPENDS ${INTRO_RULED_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/include_rules.txt
    ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  COMMENT "Checking the include rules"
  VERBATIM)
add_custom_target(include_rules DEPENDS ${INTRO_INCLUDE_STAMP})

# Makes every compiled target under `dir` wait for the check.
function(intro_check_includes_first dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       AND NOT target STREQUAL "embed")
      add_dependencies(${target} include_rules)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    intro_check_includes_first(${child})
  endforeach()
endfunction()
