# Each layer of the program is a library target whose headers are reachable
# only through an include folder of its own, built from links to them. A
# target therefore sees the headers of the layers it links and no others: an
# include that points up the stack, or sideways to a layer not linked, fails
# to compile.

set(INTRO_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# intro_layer_headers(<target> [FOLDERS dir...] [FILES file...])
#   FOLDERS: every header directly in each folder (relative to the source
#   root); FILES: single headers. Both keep their path from the source root,
#   so sources include them as "platform/dxdraw.h".
function(intro_layer_headers target)
  cmake_parse_arguments(L "" "" "FOLDERS;FILES" ${ARGN})
  set(root ${INTRO_LAYER_ROOT}/${target})
  file(REMOVE_RECURSE ${root})
  set(headers ${L_FILES})
  foreach(folder ${L_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  foreach(header ${headers})
    get_filename_component(dir ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
