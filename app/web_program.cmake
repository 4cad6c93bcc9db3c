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

# The page's HTML and style with the program's words, numbers and the
# dialog's layout written into them, so the dialog shows from the page's
# first bytes as the desktop's does.
set(WEB_PAGE_FACTS_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/readme_text.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dialog_layout.h
  ${CMAKE_SOURCE_DIR}/intro/facts.h
  ${CMAKE_SOURCE_DIR}/tools/page_facts/page_facts.cpp)
set(web_page_made)
foreach(file index.html intro.css)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/${file}
    COMMAND page-facts ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/bin/${file}
    DEPENDS page-facts ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${WEB_PAGE_FACTS_SOURCES}
    COMMENT "Writing the program's facts into ${file}")
  list(APPEND web_page_made ${CMAKE_BINARY_DIR}/bin/${file})
endforeach()
add_custom_target(web_page_files DEPENDS ${web_page_made})
add_dependencies(mini-intro web_page_files)

foreach(file intro.js sw.js)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/bin/${file} COPYONLY)
endforeach()
