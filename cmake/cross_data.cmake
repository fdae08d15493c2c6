# The browser build takes the delivered files and the generated built-in fonts from a native build
# (WUPPIKA_WEB_NATIVE_BUILD), whose tools run on the machine that builds; `make web` makes both.
set(WUPPIKA_WEB_NATIVE_BUILD "" CACHE PATH "A native build folder whose run folder and generated fonts are made")
if(NOT EXISTS "${WUPPIKA_WEB_NATIVE_BUILD}/generated/builtin_fonts.cpp")
  message(FATAL_ERROR "The browser build needs a native build with its generated fonts: "
    "set WUPPIKA_WEB_NATIVE_BUILD (make web does it all).")
endif()
set(WUPPIKA_RUN_DIR ${WUPPIKA_WEB_NATIVE_BUILD}/run)
set(WUPPIKA_GENERATED_INCLUDE ${WUPPIKA_WEB_NATIVE_BUILD}/generated)
set(WUPPIKA_GENERATED_SOURCES ${WUPPIKA_GENERATED_INCLUDE}/builtin_fonts.cpp)
# The game ends through exceptions (a quit, a failed file): they must be caught in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
