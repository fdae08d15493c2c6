# A cross build (the browser's, Windows') takes the delivered files and the generated built-in fonts
# from a native build (WUPPIKA_NATIVE_BUILD), whose tools run on the machine that builds; `make web`
# and `make windows` make both.
set(WUPPIKA_NATIVE_BUILD "" CACHE PATH "A native build folder whose run folder and generated fonts are made")
if(NOT EXISTS "${WUPPIKA_NATIVE_BUILD}/generated/builtin_fonts.cpp")
  message(FATAL_ERROR "A cross build needs a native build with its generated fonts: "
    "set WUPPIKA_NATIVE_BUILD (make web and make windows do it all).")
endif()
set(WUPPIKA_RUN_DIR ${WUPPIKA_NATIVE_BUILD}/run)
set(WUPPIKA_GENERATED_INCLUDE ${WUPPIKA_NATIVE_BUILD}/generated)
set(WUPPIKA_GENERATED_SOURCES ${WUPPIKA_GENERATED_INCLUDE}/builtin_fonts.cpp)
if(EMSCRIPTEN)
  # The game ends through exceptions (a quit, a failed file): they must be caught in the browser too.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
# The run folder is the native build's, made there.
add_custom_target(wuppika_run_folder)
