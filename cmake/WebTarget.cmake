# The browser build (Emscripten): index.html, index.js, index.wasm and index.data (the packed
# assets), written to the build folder. web/ holds the page and its JavaScript; app/web/WebMain.cpp
# is the program, run a frame at a time from the browser's animation frames.
add_executable(peekaboo_web app/web/WebMain.cpp)
target_link_libraries(peekaboo_web PRIVATE peekaboo_app)
set_target_properties(peekaboo_web PROPERTIES OUTPUT_NAME index SUFFIX .html)
set(web_dir ${CMAKE_SOURCE_DIR}/web)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-link.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(peekaboo_web PRIVATE
  --shell-file ${web_dir}/shell.html
  --pre-js ${web_dir}/pre.js
  # The game's files at /assets, where the asset reader looks in the browser.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  -lidbfs.js
  # SDL's sound starts the page's audio on the player's first touch, click or key with page
  # functions its inline JavaScript cannot ask for itself. Their names start with "$", which no
  # shell quoting carries through every generator, so they go in a response file.
  @${CMAKE_CURRENT_BINARY_DIR}/web-link.rsp
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_peekaboo_automation
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency
  # Debian's Emscripten cannot minify the page without its optional tools.
  -sMINIFY_HTML=0)
set_property(TARGET peekaboo_web APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/pre.js)
