# The browser build: the game with the web host as WebAssembly, its page and the delivered files,
# all in the folder site/ that any static web server can serve, with what makes it an installable
# app that plays offline (manifest, icons, service worker).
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
  set(WUPPIKA_APP_FILES ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js)
  set_property(TARGET wuppika_web APPEND PROPERTY LINK_DEPENDS ${WUPPIKA_PAGE} ${WUPPIKA_APP_FILES})
  add_custom_command(TARGET wuppika_web POST_BUILD
    COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/web_local_copy.sh ${WUPPIKA_SITE_DIR} index.wasm index.data
    COMMAND ${CMAKE_COMMAND} -DSITE=${WUPPIKA_SITE_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}/web
      -DICONS=${WUPPIKA_NATIVE_BUILD}/web-icons -P ${CMAKE_SOURCE_DIR}/cmake/web_app.cmake
    COMMENT "The WebAssembly and the data as scripts, for a copy opened from the disk; the app's files"
    VERBATIM)
elseif(WUPPIKA_BUILD_WEB_CHECK)
  # Natively: the headless host's surfaces for the input a page handed the game, for the page's test.
  add_executable(wuppika_web_expected tests/web/expected_surfaces.cpp)
  target_include_directories(wuppika_web_expected PRIVATE src)
  target_link_libraries(wuppika_web_expected PRIVATE wuppika_game wuppika_host_headless)
  add_dependencies(wuppika_web_expected wuppika_run_folder)

  # The web app's icons, the desktop icon's cat: the favicon its face, the rest its head; the
  # maskable ones and Apple's touch icon on the card's yellow, which the systems cut to shape.
  set(WUPPIKA_WEB_ICON_DIR ${CMAKE_BINARY_DIR}/web-icons)
  file(MAKE_DIRECTORY ${WUPPIKA_WEB_ICON_DIR})
  set(WUPPIKA_WEB_ICONS "")
  foreach(icon "icon-32;FACE;png;32" "icon-192;HEAD;png;192" "icon-512;HEAD;png;512"
               "icon-maskable-192;HEAD;maskable;192" "icon-maskable-512;HEAD;maskable;512"
               "apple-touch-icon;HEAD;tile;180")
    list(GET icon 0 name)
    list(GET icon 1 square)
    list(GET icon 2 kind)
    list(GET icon 3 size)
    set(file ${WUPPIKA_WEB_ICON_DIR}/${name}.png)
    add_custom_command(OUTPUT ${file}
      COMMAND wuppika_icon ${WUPPIKA_ICON_PICTURE} ${WUPPIKA_ICON_${square}} ${kind} ${size} ${file}
      DEPENDS wuppika_icon ${WUPPIKA_ICON_PICTURE}
      COMMENT "Making the web app's ${name}.png"
      VERBATIM)
    list(APPEND WUPPIKA_WEB_ICONS ${file})
  endforeach()
  add_custom_target(wuppika_web_icons DEPENDS ${WUPPIKA_WEB_ICONS})
endif()
