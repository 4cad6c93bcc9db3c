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
  -sEXPORTED_RUNTIME_METHODS=FS
  -sMINIFY_HTML=0)

# The page's HTML with the program's words and numbers written into it, so
# the dialog shows from the page's first bytes.
set(WEB_PAGE_HTML ${CMAKE_BINARY_DIR}/bin/index.html)
add_custom_command(OUTPUT ${WEB_PAGE_HTML}
  COMMAND page-facts ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${WEB_PAGE_HTML}
  DEPENDS page-facts ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/readme_text.cpp
  COMMENT "Writing the program's words into the page")
add_custom_target(web_page_html DEPENDS ${WEB_PAGE_HTML})
add_dependencies(mini-intro web_page_html)

set(WEB_PAGE_FILES intro.css intro.js sw.js)
foreach(file ${WEB_PAGE_FILES})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/bin/${file} COPYONLY)
endforeach()
