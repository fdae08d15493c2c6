# Installing the game as a desktop program: the program, its data, menu entry, icons, metainfo, manual
# page and licence; and the Debian package made from that installation (cpack -G DEB).

# A cross build (the browser's, Windows') has no host tools and nothing to install here.
if(CMAKE_CROSSCOMPILING)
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
list(GET WUPPIKA_ICON_HEAD 3 WUPPIKA_ICON_BACKGROUND)
set(WUPPIKA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(WUPPIKA_ICON_FILES "")
set(WUPPIKA_ICO_SQUARES "")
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
  list(SUBLIST square 0 3 place)
  list(APPEND WUPPIKA_ICO_SQUARES ${size} ${place})
endforeach()
# The same sizes in one Windows icon file, for the Windows program and its installer.
set(WUPPIKA_ICO ${WUPPIKA_ICON_DIR}/wuppika.ico)
add_custom_command(OUTPUT ${WUPPIKA_ICO}
  COMMAND wuppika_icon ico ${WUPPIKA_ICON_PICTURE} ${WUPPIKA_ICON_BACKGROUND} ${WUPPIKA_ICO} ${WUPPIKA_ICO_SQUARES}
  DEPENDS wuppika_icon ${WUPPIKA_ICON_PICTURE}
  COMMENT "Making the Windows icon"
  VERBATIM)
add_custom_target(wuppika_icons ALL DEPENDS ${WUPPIKA_ICON_FILES} ${WUPPIKA_ICO})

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

# --- The screenshots the metainfo names: the game's own screens, played on the headless host ------
# They belong on the homepage the metainfo points to; the installation holds none.
add_executable(wuppika_screenshots tools/pictures/screenshots.cpp)
target_link_libraries(wuppika_screenshots PRIVATE wuppika_game wuppika_host_headless wuppika_tool_support wuppika_warnings)
set(WUPPIKA_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(WUPPIKA_SCREENSHOTS intro meadow exercise)
list(TRANSFORM WUPPIKA_SCREENSHOTS PREPEND ${WUPPIKA_SCREENSHOT_DIR}/ OUTPUT_VARIABLE screenshot_files)
list(TRANSFORM screenshot_files APPEND .png)
add_custom_command(OUTPUT ${screenshot_files}
  COMMAND wuppika_screenshots ${WUPPIKA_RUN_DIR} ${WUPPIKA_SCREENSHOT_DIR}
  DEPENDS wuppika_screenshots wuppika_run_folder ${WUPPIKA_RUN_FILES}
  COMMENT "Taking the screenshots"
  VERBATIM)
add_custom_target(wuppika_screenshot_files ALL DEPENDS ${screenshot_files})

# --- What the installation holds -------------------------------------------------------------------
if(TARGET wuppika)
  set(WUPPIKA_RELEASE_DATE "2026-12-24")
  set(WUPPIKA_RELEASE_DATE_RFC2822 "Thu, 24 Dec 2026 12:00:00 +0000")
  set(WUPPIKA_DEB_RELEASE 1 CACHE STRING "The Debian revision of the package, the number after the version")
  set(WUPPIKA_DEB_VERSION "${PROJECT_VERSION}-${WUPPIKA_DEB_RELEASE}")
  set(WUPPIKA_MAINTAINER "The Mathe-WUPPIKA developers <wuppika@example.org>" CACHE STRING
    "Name and address of whoever builds the Debian package")
  set(WUPPIKA_HOMEPAGE "https://wuppika.example.org/" CACHE STRING
    "The game's homepage, ending in /, where its screenshots lie in screenshots/")
  # The address alone, for the metainfo's update contact.
  string(REGEX REPLACE "^.*<([^>]*)>.*$" "\\1" WUPPIKA_MAINTAINER_ADDRESS "${WUPPIKA_MAINTAINER}")
  set(WUPPIKA_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${WUPPIKA_INSTALL_BINDIR}/wuppika")
  set(WUPPIKA_DOC_DIR "${CMAKE_INSTALL_FULL_DOCDIR}")

  set(packaging ${CMAKE_BINARY_DIR}/packaging)
  configure_file(packaging/wuppika.desktop.in ${packaging}/${WUPPIKA_APP_ID}.desktop @ONLY)
  configure_file(packaging/wuppika.metainfo.xml.in ${packaging}/${WUPPIKA_APP_ID}.metainfo.xml @ONLY)
  configure_file(packaging/wuppika.6.in ${packaging}/wuppika.6 @ONLY)
  configure_file(packaging/changelog.Debian.in ${packaging}/changelog.Debian @ONLY)
  # The fonts' source offer names the console-data they were made from.
  execute_process(COMMAND dpkg-query -W -f=\${Version} console-data OUTPUT_VARIABLE WUPPIKA_CONSOLE_DATA_VERSION
    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT WUPPIKA_CONSOLE_DATA_VERSION)
    set(WUPPIKA_CONSOLE_DATA_VERSION "installed where the package was built")
  endif()
  configure_file(packaging/copyright.in ${packaging}/copyright @ONLY)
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
  # The administrator's copy, to be edited: the package's configuration file (below).
  install(FILES assets/wuppika.set DESTINATION ${WUPPIKA_CONFIG_DIR})
  install(FILES ${packaging}/${WUPPIKA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging}/${WUPPIKA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(icon ${WUPPIKA_ICON_FILES})
    file(RELATIVE_PATH place ${WUPPIKA_ICON_DIR} ${icon})
    get_filename_component(place ${place} DIRECTORY)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${place})
  endforeach()
  install(FILES ${packaging}/wuppika.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${packaging}/copyright ${packaging}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # --- The Debian package: cpack -G DEB in a build folder configured with the prefix /usr ---------
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME wuppika)
  set(CPACK_PACKAGE_VENDOR "The Mathe-WUPPIKA developers")
  set(CPACK_PACKAGE_CONTACT "${WUPPIKA_MAINTAINER}")
  set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(CPACK_STRIP_FILES TRUE)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${WUPPIKA_DEB_RELEASE})
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
  # dpkg keeps an edited configuration file across reinstall, upgrade and remove, and asks before
  # replacing it with a changed one; only purge takes it away.
  file(WRITE ${packaging}/conffiles "${WUPPIKA_CONFIG_DIR}/wuppika.set\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/conffiles)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic practice game for children (in German)")
  set(CPACK_PACKAGE_DESCRIPTION
"Pictures pop up one at a time on a meadow; the child catches them with the
mouse, and each catch brings a sum to work out: addition, subtraction,
multiplication or division within a number range that the teacher or the
parents choose. Right answers earn points, pictures that get away leave fog.
The game speaks German; each user keeps their own settings.")
  include(CPack)
endif()
