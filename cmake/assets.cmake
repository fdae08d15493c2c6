# Placeholder until the asset tools land: the run folder and no generated sources yet.
set(WUPPIKA_RUN_DIR ${CMAKE_BINARY_DIR}/run)
set(WUPPIKA_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
set(WUPPIKA_GENERATED_SOURCES "")
file(MAKE_DIRECTORY ${WUPPIKA_RUN_DIR} ${WUPPIKA_GENERATED_INCLUDE})
add_custom_target(wuppika_run_folder)
