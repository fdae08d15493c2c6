# The delivered files and the generated built-in fonts.
#
# Host tools convert the VGA console fonts of Debian's console-data package and the XPM source
# pictures of assets/pictures into the container files the game reads from its run folder; the
# built-in 8x8 and 8x14 fonts become a generated source of the game library.

set(WUPPIKA_RUN_DIR ${CMAKE_BINARY_DIR}/run)
set(WUPPIKA_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
set(WUPPIKA_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Folder of the console-data fonts (cp865-8x8, cp865-8x14, default8x16)")
file(MAKE_DIRECTORY ${WUPPIKA_RUN_DIR} ${WUPPIKA_GENERATED_INCLUDE}/fonts)

# --- The tools, built for the machine that builds -------------------------------------------------
# tools/common: a tool's error and whole files; tools/convert: fonts and pictures into the delivered
# files; tools/png: PNG files through libpng; tools/icon: the program's icon; tools/pictures: the
# source pictures' generator and their contact sheet.
find_package(PNG REQUIRED)
add_library(wuppika_tool_support STATIC
  tools/common/file_bytes.cpp
  tools/convert/container_write.cpp tools/convert/image_pack.cpp tools/convert/psf.cpp tools/convert/xpm.cpp
  tools/icon/icon_art.cpp tools/icon/icon_ico.cpp
  tools/png/png_read.cpp tools/png/png_write.cpp)
target_include_directories(wuppika_tool_support PUBLIC ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR}/src)
target_compile_features(wuppika_tool_support PUBLIC cxx_std_20)
target_link_libraries(wuppika_tool_support PUBLIC PNG::PNG PRIVATE wuppika_warnings)
add_executable(wuppika_fontconv tools/convert/fontconv.cpp)
target_link_libraries(wuppika_fontconv PRIVATE wuppika_tool_support wuppika_warnings)
add_executable(wuppika_xpm2ctr tools/convert/xpm2ctr.cpp)
target_link_libraries(wuppika_xpm2ctr PRIVATE wuppika_tool_support wuppika_warnings)

# The contact sheet: every picture scaled up on one PNG, for review by eye.
add_executable(wuppika_contact_sheet tools/pictures/contact_sheet.cpp)
target_link_libraries(wuppika_contact_sheet PRIVATE wuppika_game wuppika_host_headless wuppika_tool_support wuppika_warnings)
target_compile_definitions(wuppika_contact_sheet PRIVATE WUPPIKA_RUN_DIR="${WUPPIKA_RUN_DIR}")
add_dependencies(wuppika_contact_sheet wuppika_run_folder)

# --- The console fonts, unpacked at configure time (they change only with the package) ------------
find_program(WUPPIKA_GZIP gzip)
if(NOT WUPPIKA_GZIP)
  message(FATAL_ERROR "gzip is needed to unpack the console fonts: apt-get install gzip")
endif()
set(WUPPIKA_FONT_FILES "")
foreach(font cp865-8x8 cp865-8x14 default8x16)
  set(packed ${WUPPIKA_CONSOLE_FONTS}/${font}.psf.gz)
  if(NOT EXISTS ${packed})
    message(FATAL_ERROR
      "The console font ${packed} is missing. The built-in fonts and wuppika.fnt are made from the "
      "console-data package: apt-get install --no-install-recommends console-data "
      "(or set WUPPIKA_CONSOLE_FONTS to a folder holding cp865-8x8, cp865-8x14 and default8x16 .psf.gz).")
  endif()
  set(unpacked ${WUPPIKA_GENERATED_INCLUDE}/fonts/${font}.psf)
  execute_process(COMMAND ${WUPPIKA_GZIP} -dc ${packed} OUTPUT_FILE ${unpacked} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Unpacking ${packed} failed: ${status}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packed})
  list(APPEND WUPPIKA_FONT_FILES ${unpacked})
endforeach()
list(GET WUPPIKA_FONT_FILES 2 WUPPIKA_FONT_8X16)

# --- Generated sources of the game library ------------------------------------------------------
# Each output belongs to one target only, so that parallel builds never run a rule twice.
set(WUPPIKA_GENERATED_SOURCES ${WUPPIKA_GENERATED_INCLUDE}/builtin_fonts.cpp)
add_custom_command(OUTPUT ${WUPPIKA_GENERATED_SOURCES}
  COMMAND wuppika_fontconv builtin ${WUPPIKA_GENERATED_SOURCES} ${WUPPIKA_FONT_FILES}
  DEPENDS wuppika_fontconv ${WUPPIKA_FONT_FILES}
  COMMENT "Making the built-in fonts"
  VERBATIM)

# --- The run folder -------------------------------------------------------------------------------
set(WUPPIKA_RUN_FILES ${WUPPIKA_RUN_DIR}/wuppika.fnt)
add_custom_command(OUTPUT ${WUPPIKA_RUN_DIR}/wuppika.fnt
  COMMAND wuppika_fontconv container ${WUPPIKA_RUN_DIR}/wuppika.fnt ${WUPPIKA_FONT_8X16}
  DEPENDS wuppika_fontconv ${WUPPIKA_FONT_8X16}
  COMMENT "Making wuppika.fnt"
  VERBATIM)

# One source picture of assets/pictures into one picture file of the run folder, its size checked.
function(wuppika_picture source delivered rule size)
  set(source ${CMAKE_SOURCE_DIR}/assets/pictures/${source})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "The source picture ${source} is missing.")
  endif()
  add_custom_command(OUTPUT ${WUPPIKA_RUN_DIR}/${delivered}
    COMMAND wuppika_xpm2ctr ${source} ${WUPPIKA_RUN_DIR}/${delivered} ${rule} ${size}
    DEPENDS wuppika_xpm2ctr ${source}
    COMMENT "Making ${delivered}"
    VERBATIM)
  set(WUPPIKA_RUN_FILES ${WUPPIKA_RUN_FILES} ${WUPPIKA_RUN_DIR}/${delivered} PARENT_SCOPE)
endfunction()

# Icons fit the 59x85 rectangle the game loop saves, the stop sign the space under the control
# panel, and sixteen tiles cover the screen exactly.
foreach(n RANGE 1 20)
  wuppika_picture(wuppi${n}.xpm wuppi${n}.ico --max 59x85)
endforeach()
wuppika_picture(stop.xpm stop.ega --max 24x44)
wuppika_picture(hgb24.xpm hgb24.bld --exact 160x120)

# The settings file is the player's once it is there: it is copied only into a run folder without one.
set(WUPPIKA_SETTINGS_SCRIPT ${CMAKE_BINARY_DIR}/wuppika_settings_if_absent.cmake)
file(CONFIGURE OUTPUT ${WUPPIKA_SETTINGS_SCRIPT} @ONLY CONTENT [=[
if(NOT EXISTS "@WUPPIKA_RUN_DIR@/wuppika.set")
  file(COPY_FILE "@CMAKE_SOURCE_DIR@/assets/wuppika.set" "@WUPPIKA_RUN_DIR@/wuppika.set")
endif()
]=])

add_custom_target(wuppika_run_folder ALL
  COMMAND ${CMAKE_COMMAND} -P ${WUPPIKA_SETTINGS_SCRIPT}
  DEPENDS ${WUPPIKA_RUN_FILES}
  COMMENT "Filling the run folder"
  VERBATIM)
