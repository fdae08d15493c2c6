# Installing the game as a desktop program: the program, its data, menu entry, icons, metainfo, manual
# page and licence; and the Debian package made from that installation (cpack -G DEB).

# The browser build has no host tools and nothing to install.
if(EMSCRIPTEN)
  return()
endif()

add_executable(wuppika_icon tools/icon/icon_tool.cpp)
target_link_libraries(wuppika_icon PRIVATE wuppika_tool_support wuppika_warnings)

# --- The icon: the cat's head from the first icon picture -----------------------------------------
# The whole head needs 42 pixels; the smallest size shows its face alone, so that no size is made by
# dropping pixels.
set(WUPPIKA_ICON_PICTURE ${CMAKE_SOURCE_DIR}/assets/pictures/wuppi1.xpm)
set(WUPPIKA_ICON_HEAD 8 8 42 14)
set(WUPPIKA_ICON_FACE 13 14 32 14)
set(WUPPIKA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(WUPPIKA_ICON_FILES "")
foreach(size 32 48 64 128 256)
  if(size LESS 42)
    set(square ${WUPPIKA_ICON_FACE})
  else()
    set(square ${WUPPIKA_ICON_HEAD})
  endif()
  set(icon ${WUPPIKA_ICON_DIR}/${size}x${size}/apps/wuppika.png)
  file(MAKE_DIRECTORY ${WUPPIKA_ICON_DIR}/${size}x${size}/apps)
  add_custom_command(OUTPUT ${icon}
    COMMAND wuppika_icon ${WUPPIKA_ICON_PICTURE} ${square} png ${size} ${icon}
    DEPENDS wuppika_icon ${WUPPIKA_ICON_PICTURE}
    COMMENT "Making the ${size} pixel icon"
    VERBATIM)
  list(APPEND WUPPIKA_ICON_FILES ${icon})
endforeach()
add_custom_target(wuppika_icons ALL DEPENDS ${WUPPIKA_ICON_FILES})

# The same head as the window icon, in pixels the SDL host compiles in.
if(TARGET wuppika_host_sdl)
  set(WUPPIKA_WINDOW_ICON ${WUPPIKA_GENERATED_INCLUDE}/window_icon.h)
  add_custom_command(OUTPUT ${WUPPIKA_WINDOW_ICON}
    COMMAND wuppika_icon ${WUPPIKA_ICON_PICTURE} ${WUPPIKA_ICON_HEAD} header 64 ${WUPPIKA_WINDOW_ICON}
    DEPENDS wuppika_icon ${WUPPIKA_ICON_PICTURE}
    COMMENT "Making the window icon"
    VERBATIM)
  target_sources(wuppika_host_sdl PRIVATE ${WUPPIKA_WINDOW_ICON})
  target_include_directories(wuppika_host_sdl PRIVATE ${WUPPIKA_GENERATED_INCLUDE})
endif()

# --- What the installation holds -------------------------------------------------------------------
if(TARGET wuppika)
  set(WUPPIKA_APP_ID "de.wuppika.MatheWuppika")
  set(WUPPIKA_RELEASE_DATE "2026-12-24")
  set(WUPPIKA_RELEASE_DATE_RFC2822 "Thu, 24 Dec 2026 12:00:00 +0000")
  set(WUPPIKA_DEB_VERSION "${PROJECT_VERSION}-1")
  set(WUPPIKA_MAINTAINER "The Mathe-WUPPIKA developers <wuppika@example.org>" CACHE STRING
    "Name and address of whoever builds the Debian package")
  set(WUPPIKA_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${WUPPIKA_INSTALL_BINDIR}/wuppika")
  set(WUPPIKA_DOC_DIR "${CMAKE_INSTALL_FULL_DOCDIR}")

  set(packaging ${CMAKE_BINARY_DIR}/packaging)
  configure_file(packaging/wuppika.desktop.in ${packaging}/${WUPPIKA_APP_ID}.desktop @ONLY)
  configure_file(packaging/wuppika.metainfo.xml.in ${packaging}/${WUPPIKA_APP_ID}.metainfo.xml @ONLY)
  configure_file(packaging/wuppika.6.in ${packaging}/wuppika.6 @ONLY)
  configure_file(packaging/changelog.Debian.in ${packaging}/changelog.Debian @ONLY)
  # Compressed as Debian wants manual pages and changelogs: the strongest level, no name or time.
  foreach(file wuppika.6 changelog.Debian)
    execute_process(COMMAND ${WUPPIKA_GZIP} -9nc ${packaging}/${file} OUTPUT_FILE ${packaging}/${file}.gz
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Compressing ${packaging}/${file} failed: ${status}")
    endif()
  endforeach()

  install(TARGETS wuppika RUNTIME DESTINATION ${WUPPIKA_INSTALL_BINDIR})
  # The default settings come from the source, never from the run folder, where they are a player's.
  install(FILES ${WUPPIKA_RUN_FILES} assets/wuppika.set DESTINATION ${WUPPIKA_INSTALL_DATADIR})
  install(FILES ${packaging}/${WUPPIKA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging}/${WUPPIKA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(icon ${WUPPIKA_ICON_FILES})
    file(RELATIVE_PATH place ${WUPPIKA_ICON_DIR} ${icon})
    get_filename_component(place ${place} DIRECTORY)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${place})
  endforeach()
  install(FILES ${packaging}/wuppika.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES packaging/copyright ${packaging}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # --- The Debian package: cpack -G DEB in a build folder configured with the prefix /usr ---------
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME wuppika)
  set(CPACK_PACKAGE_VENDOR "The Mathe-WUPPIKA developers")
  set(CPACK_PACKAGE_CONTACT "${WUPPIKA_MAINTAINER}")
  set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(CPACK_STRIP_FILES TRUE)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic practice game for children (in German)")
  set(CPACK_PACKAGE_DESCRIPTION
"Pictures pop up one at a time on a meadow; the child catches them with the
mouse, and each catch brings a sum to work out: addition, subtraction,
multiplication or division within a number range that the teacher or the
parents choose. Right answers earn points, pictures that get away leave fog.
The game speaks German; each user keeps their own settings.")
  include(CPack)
endif()
