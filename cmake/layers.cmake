# One library per layer of src, each compiled against a view of the tree that holds only its own
# folder and the folders below it, so an include that runs upward does not build.
#
# wuppika_layer(TARGET FOLDER <folder below src> [TYPE STATIC|OBJECT|INTERFACE]
#               [SOURCES ...] [SEES <lower folders> ...] [LINKS <lower layer targets> ...])
#
# The view is build/layers/TARGET/ with a link to src/<folder> for the layer itself and for every
# folder it sees; its files include each other as "machine/display.h", as in the tree itself.

function(wuppika_layer target)
  cmake_parse_arguments(LAYER "" "FOLDER;TYPE" "SOURCES;SEES;LINKS" ${ARGN})
  if(NOT LAYER_TYPE)
    set(LAYER_TYPE STATIC)
  endif()
  set(view ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(folder ${LAYER_FOLDER} ${LAYER_SEES})
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()

  if(LAYER_TYPE STREQUAL "INTERFACE")
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${view})
    target_link_libraries(${target} INTERFACE ${LAYER_LINKS})
    return()
  endif()
  add_library(${target} ${LAYER_TYPE} ${LAYER_SOURCES})
  # A lower layer's view holds only folders below this one, so passing views on opens nothing upward.
  target_include_directories(${target} PUBLIC ${view})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS} PRIVATE wuppika_warnings)
endfunction()
