# The deb preset's toolchain: the system's compilers with the flags dpkg-buildflags gives a package
# built by dpkg-buildpackage, hardening included. They start a fresh build folder's flags.

# dpkg-buildflags --get NAME for each name, joined.
function(wuppika_debian_flags variable)
  set(joined "")
  foreach(name ${ARGN})
    execute_process(COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${name}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND joined " ${flags}")
  endforeach()
  string(STRIP "${joined}" joined)
  set(${variable} "${joined}" PARENT_SCOPE)
endfunction()

wuppika_debian_flags(CMAKE_C_FLAGS_INIT CFLAGS CPPFLAGS)
wuppika_debian_flags(CMAKE_CXX_FLAGS_INIT CXXFLAGS CPPFLAGS)
wuppika_debian_flags(CMAKE_EXE_LINKER_FLAGS_INIT LDFLAGS)
