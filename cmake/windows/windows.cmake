# The Windows program (cross-built with mingw-w64, see toolchain.cmake), its portable zip and its
# installer. The delivered files, the icon and the generated fonts come from a native build
# (cross_data.cmake); SDL2 is the one scripts/windows/build-sdl2.sh cross-built from Debian's source.

# A source with a Windows twin (NAME_windows.cpp beside NAME.cpp) is swapped for its twin, in
# every target built here.
get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${targets})
  get_target_property(type ${target} TYPE)
  get_target_property(sources ${target} SOURCES)
  if(type STREQUAL "INTERFACE_LIBRARY" OR NOT sources)
    continue()
  endif()
  set(swapped "")
  foreach(source ${sources})
    string(REGEX REPLACE "\\.cpp$" "_windows.cpp" twin "${source}")
    if(NOT twin STREQUAL source AND EXISTS ${CMAKE_SOURCE_DIR}/${twin})
      set(source ${twin})
    endif()
    list(APPEND swapped ${source})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${swapped})
endforeach()

# What the machine's Windows twins share.
target_sources(wuppika_machine PRIVATE src/machine/windows_system.cpp)
# Windows' own libraries: the command line, the known folders, files opened relative to a folder;
# the compiler's runtime is linked in, so the program needs SDL2.dll alone beside it.
target_link_libraries(wuppika_machine PUBLIC shell32 ole32 uuid ntdll)
target_link_options(wuppika PRIVATE -static -mwindows -s)
# The window icon's pixels are the native build's.
target_include_directories(wuppika_host_sdl PRIVATE ${WUPPIKA_GENERATED_INCLUDE})

# Checks the machine's Windows files under wine (the test windows.wine runs it).
add_executable(wuppika_save_check tests/windows/save_check.cpp)
# The machine needs a host; the headless one, which shows nothing, is enough here.
target_link_libraries(wuppika_save_check PRIVATE wuppika_machine wuppika_host_headless wuppika_warnings)
target_link_options(wuppika_save_check PRIVATE -static)
# Starts the game as the desktop does, without standard handles.
add_executable(wuppika_without_streams tests/windows/without_streams.cpp)
target_link_libraries(wuppika_without_streams PRIVATE wuppika_warnings)
target_link_options(wuppika_without_streams PRIVATE -static)
set_target_properties(wuppika_save_check wuppika_without_streams PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/windows/tests)

# --- The program's resources: the cat icon for Explorer and the Start menu, the version --------
set(WUPPIKA_PUBLISHER "Die Mathe-WUPPIKA-Entwickler")
set(WUPPIKA_ICO ${WUPPIKA_NATIVE_BUILD}/icons/wuppika.ico)
string(REPLACE "." "," WUPPIKA_VERSION_COMMAS "${PROJECT_VERSION}")
set(WUPPIKA_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/wuppika.rc.in ${WUPPIKA_WINDOWS_DIR}/wuppika.rc @ONLY)
target_sources(wuppika PRIVATE ${WUPPIKA_WINDOWS_DIR}/wuppika.rc)
set_property(SOURCE ${WUPPIKA_WINDOWS_DIR}/wuppika.rc APPEND PROPERTY OBJECT_DEPENDS ${WUPPIKA_ICO})
set_target_properties(wuppika PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WUPPIKA_WINDOWS_DIR}/program)

# --- What both deliveries hold -------------------------------------------------------------------
# The program, SDL2.dll, the delivered files and the default settings, a read-me, the licences and
# the console fonts the game's fonts are made from (their licence asks for the source to go along).
set(WUPPIKA_SDL2_DLL "" CACHE FILEPATH "The cross-built SDL2.dll")
set(WUPPIKA_SDL2_SOURCE "" CACHE PATH
  "The unpacked libsdl2 source the DLL was built from (empty: the one build-sdl2.sh unpacked beside it)")
if(NOT WUPPIKA_SDL2_SOURCE)
  # build-sdl2.sh OUT puts the DLL in OUT/prefix/bin and the source in OUT/source/libsdl2-VERSION.
  get_filename_component(sdl2_out ${WUPPIKA_SDL2_DLL}/../../.. ABSOLUTE)
  file(GLOB WUPPIKA_SDL2_SOURCE LIST_DIRECTORIES true ${sdl2_out}/source/libsdl2-*)
endif()
set(WUPPIKA_STAGE ${WUPPIKA_WINDOWS_DIR}/Mathe-WUPPIKA)
set(WUPPIKA_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Folder of the console fonts the game's fonts are made from")
execute_process(COMMAND dpkg-query -W -f=\${Version} console-data OUTPUT_VARIABLE WUPPIKA_CONSOLE_DATA_VERSION)
execute_process(COMMAND dpkg-query -W -f=\${Version} libsdl2-dev OUTPUT_VARIABLE WUPPIKA_SDL2_VERSION)
foreach(text LIESMICH QUELLTEXT)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/${text}.txt.in ${WUPPIKA_WINDOWS_DIR}/${text}.txt @ONLY)
endforeach()
set(WUPPIKA_STAGE_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/windows/stage.cmake)
add_custom_target(wuppika_windows_stage ALL
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${WUPPIKA_STAGE} -DPROGRAM=$<TARGET_FILE:wuppika> -DSDL2_DLL=${WUPPIKA_SDL2_DLL}
    -DSDL2_SOURCE=${WUPPIKA_SDL2_SOURCE} -DRUN_DIR=${WUPPIKA_RUN_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DTEXTS=${WUPPIKA_WINDOWS_DIR} -DFONTS=${WUPPIKA_CONSOLE_FONTS} -P ${WUPPIKA_STAGE_SCRIPT}
  DEPENDS wuppika ${WUPPIKA_STAGE_SCRIPT}
  COMMENT "Gathering the Windows delivery"
  VERBATIM)

# --- The portable zip: the folder as it is, to unpack anywhere (a USB stick) ---------------------
set(WUPPIKA_ZIP ${CMAKE_BINARY_DIR}/Mathe-WUPPIKA-${PROJECT_VERSION}-portabel.zip)
add_custom_target(wuppika_windows_zip ALL
  COMMAND ${CMAKE_COMMAND} -E rm -f ${WUPPIKA_ZIP}
  COMMAND zip -q -r -X -9 ${WUPPIKA_ZIP} Mathe-WUPPIKA
  WORKING_DIRECTORY ${WUPPIKA_WINDOWS_DIR}
  DEPENDS wuppika_windows_stage
  COMMENT "Making ${WUPPIKA_ZIP}"
  VERBATIM)
add_dependencies(wuppika_windows_zip wuppika_windows_stage)

# --- The installer, made with Debian's makensis --------------------------------------------------
set(WUPPIKA_INSTALLER ${CMAKE_BINARY_DIR}/Mathe-WUPPIKA-${PROJECT_VERSION}-Installation.exe)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/wuppika.nsi.in ${WUPPIKA_WINDOWS_DIR}/wuppika.nsi @ONLY)
add_custom_target(wuppika_windows_installer ALL
  COMMAND makensis -V2 -NOCD ${WUPPIKA_WINDOWS_DIR}/wuppika.nsi
  WORKING_DIRECTORY ${WUPPIKA_WINDOWS_DIR}
  COMMENT "Making ${WUPPIKA_INSTALLER}"
  VERBATIM)
add_dependencies(wuppika_windows_installer wuppika_windows_stage)
