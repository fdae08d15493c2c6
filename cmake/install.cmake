# Installing the game as a desktop program. Here: the icons, made from the game's own picture.

find_package(PNG REQUIRED)
target_link_libraries(wuppika_tool_support PUBLIC PNG::PNG)
add_executable(wuppika_icon tools/icon_tool.cpp)
target_link_libraries(wuppika_icon PRIVATE wuppika_tool_support)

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
