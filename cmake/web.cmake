# The browser build: the game with the web host as WebAssembly, its page and the delivered files,
# all in the folder site/ that any static web server can serve.
if(EMSCRIPTEN)
  wuppika_layer(wuppika_host_web FOLDER hosts/web TYPE OBJECT SEES ${WUPPIKA_HOST_SEES}
    LINKS wuppika_hosts_common SOURCES
    src/hosts/web/web_audio.cpp
    src/hosts/web/web_canvas.cpp
    src/hosts/web/web_host.cpp
    src/hosts/web/web_input.cpp
    src/hosts/web/web_pacing.cpp
    src/hosts/web/web_storage.cpp
  )
  set(WUPPIKA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
  set(WUPPIKA_PAGE ${CMAKE_SOURCE_DIR}/web/index.html)
  add_executable(wuppika_web src/main_web.cpp)
  target_link_libraries(wuppika_web PRIVATE wuppika_game wuppika_host_web)
  set_target_properties(wuppika_web PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${WUPPIKA_SITE_DIR})
  # The data files are preloaded into the game's folder; the page's own text is kept as written.
  target_link_options(wuppika_web PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
    --shell-file ${WUPPIKA_PAGE} --preload-file ${WUPPIKA_RUN_DIR}@/play)
  set_property(TARGET wuppika_web APPEND PROPERTY LINK_DEPENDS ${WUPPIKA_PAGE})
  add_custom_command(TARGET wuppika_web POST_BUILD
    COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/web_local_copy.sh ${WUPPIKA_SITE_DIR} index.wasm index.data
    COMMENT "The WebAssembly and the data as scripts, for a copy opened from the disk"
    VERBATIM)
elseif(WUPPIKA_BUILD_WEB_CHECK)
  # Natively: the headless host's surfaces for the input a page handed the game, for the page's test.
  add_executable(wuppika_web_expected tests/web/expected_surfaces.cpp)
  target_include_directories(wuppika_web_expected PRIVATE src)
  target_link_libraries(wuppika_web_expected PRIVATE wuppika_game wuppika_host_headless)
  add_dependencies(wuppika_web_expected wuppika_run_folder)
endif()
