# The game as a web page: game.js + game.wasm, the content and fonts packed into game.data, and index.html,
# all in MILL_WEB_SITE (build/web/site by default), ready for any static file server.
set(MILL_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the web page is written to")
set(MILL_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${MILL_FONT_DIR}/${font})
    message(FATAL_ERROR "${MILL_FONT_DIR}/${font} is missing: install fonts-dejavu-core")
  endif()
endforeach()

add_executable(mill WebMain.cpp)
target_link_libraries(mill PRIVATE mill_app)
set_target_properties(mill PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MILL_WEB_SITE})
# The fonts keep their system paths inside the page, so the font loader looks where it looks on the desktop.
target_link_options(mill PRIVATE
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=67108864
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_mill_test_state"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${MILL_FONT_DIR}/DejaVuSans.ttf@${MILL_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${MILL_FONT_DIR}/DejaVuSans-Bold.ttf@${MILL_FONT_DIR}/DejaVuSans-Bold.ttf")
# Packed content changes re-link the page.
file(GLOB_RECURSE MILL_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json)
set_property(TARGET mill APPEND PROPERTY LINK_DEPENDS ${MILL_CONTENT_FILES})

configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${MILL_WEB_SITE}/index.html COPYONLY)
