# The intro in a page: index.html with its script and style, the program as
# mini-intro.js and mini-intro.wasm, the banner and the seven modules, all in
# the output folder (bin/), which tools/web/package.sh makes into the site.
add_executable(mini-intro ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp)
set_target_properties(mini-intro PROPERTIES SUFFIX ".js")
target_link_libraries(mini-intro PRIVATE intro_core intro_readme intro_driver_web intro_driver_sound
  intro_driver_offscreen)
target_link_options(mini-intro PRIVATE
  -sALLOW_MEMORY_GROWTH=1      # the modules and their players grow the heap as they load
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0             # main returns at once; the page drives the program from then on
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  -sMINIFY_HTML=0)

set(WEB_PAGE_FILES index.html intro.css intro.js)
foreach(file ${WEB_PAGE_FILES})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/bin/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/assets/banner.bmp ${CMAKE_BINARY_DIR}/bin/banner.bmp COPYONLY)
