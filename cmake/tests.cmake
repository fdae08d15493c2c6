# Every test make test runs, each a CTest test with labels (`ctest --preset test -L window` runs one
# label): the unit tests (label unit, registered with their program), the unit tests of the other
# builds, and the scripts that try the real game under Xvfb, its sound, its package and
# installation, its web page and the fuzz targets. Only the test preset's folder, build-test/,
# registers the scripts (WUPPIKA_TEST_EVERYTHING).
#
# A test names the build folders it needs by their presets (CMakePresets.json) in FIXTURES; the
# folder this file is read in is the fixture `test`. CTest first runs build.PRESET, which configures
# and builds that folder, and runs no test whose build failed. So any label runs from a fresh clone
# once build-test/ is configured, and always against what the sources hold now.
#
# Adding a test is one line:
#   wuppika_script_test(NAME LABELS label... [FIXTURES preset...] [ALONE] COMMAND command...)
# It runs in the source folder. ALONE: it watches the real clock (a window, the sound, a browser),
# so nothing else runs meanwhile. The builds run alone as well, each on every core.

option(WUPPIKA_TEST_EVERYTHING "Register every test make test runs, with the builds they need" OFF)
if(NOT WUPPIKA_BUILD_TESTS OR NOT WUPPIKA_TEST_EVERYTHING)
  return()
endif()

cmake_host_system_information(RESULT WUPPIKA_CORES QUERY NUMBER_OF_LOGICAL_CORES)

function(wuppika_script_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "ALONE" "" "LABELS;FIXTURES;COMMAND")
  add_test(NAME ${name} COMMAND ${TEST_COMMAND} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES
    LABELS "${TEST_LABELS}" FIXTURES_REQUIRED "${TEST_FIXTURES}" RUN_SERIAL ${TEST_ALONE})
endfunction()

# wuppika_build(PRESET [NEEDS preset...] [COMMAND ...]): the test build.PRESET, which makes the
# folder of the preset (by default with cmake --workflow) for the tests that name it.
function(wuppika_build preset)
  cmake_parse_arguments(PARSE_ARGV 1 BUILD "" "" "NEEDS;COMMAND")
  if(NOT BUILD_COMMAND)
    set(BUILD_COMMAND ${CMAKE_COMMAND} --workflow --preset ${preset})
  endif()
  wuppika_script_test(build.${preset} LABELS build FIXTURES ${BUILD_NEEDS} ALONE
    COMMAND ${BUILD_COMMAND})
  set_tests_properties(build.${preset} PROPERTIES FIXTURES_SETUP ${preset}
    ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=${WUPPIKA_CORES})
endfunction()

# This folder itself, brought up to date before any of its programs is tried.
wuppika_build(test COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR})

# The unit tests built again under AddressSanitizer and UBSan, with Clang (where every warning is an
# error), and with both; each folder's own CTest runs them.
foreach(preset sanitize clang clang-sanitize)
  string(REPLACE "-" ";" words ${preset})
  wuppika_build(${preset})
  wuppika_script_test(unit.${preset} LABELS unit ${words} FIXTURES ${preset} ALONE
    COMMAND ${CMAKE_CTEST_COMMAND} --preset ${preset} -j ${WUPPIKA_CORES})
endforeach()

# The picture generator still draws assets/pictures byte for byte.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
wuppika_script_test(PictureGenerator.DrawsTheSourcePicturesByteForByte LABELS pictures
  COMMAND sh tests/scripts/pictures_reproduced.sh ${Python3_EXECUTABLE})

# BEHAVIOUR.md names only tests that exist, so a renamed test cannot leave it stale.
wuppika_script_test(BehaviourNamesExistingTests LABELS behaviour FIXTURES test
  COMMAND sh tests/scripts/behaviour_names.sh BEHAVIOUR.md $<TARGET_FILE:wuppika_tests>)

# The real game under Xvfb: the window choice, quit signals in each state, the lost X server, the
# presentation against a full repaint, a still screen that does not wake the game, and a save that a child's link swap cannot redirect (run by
# root only). Once as built here, once built with the sanitizers (window.*.sanitized), whose report
# ends the game with status 99.
# wuppika_window_tests(PRESET FOLDER XPROBE [SUFFIX suffix] LABELS label...)
function(wuppika_window_tests preset folder xprobe)
  cmake_parse_arguments(PARSE_ARGV 3 WINDOW "" "SUFFIX" "LABELS")
  set(game ${folder}/run/wuppika)
  foreach(check choice:window_choice quit-signals:quit_signals display-lost:display_lost
                save-attack:save_attack)
    string(REPLACE ":" ";" check ${check})
    list(GET check 0 name)
    list(GET check 1 script)
    wuppika_script_test(window.${name}${WINDOW_SUFFIX} LABELS ${WINDOW_LABELS} FIXTURES ${preset}
      ALONE COMMAND sh tests/scripts/${script}.sh ${game})
  endforeach()
  set_tests_properties(window.save-attack${WINDOW_SUFFIX} PROPERTIES
    SKIP_REGULAR_EXPRESSION "^skipped: ")
  if(TARGET xprobe)
    wuppika_script_test(window.presentation${WINDOW_SUFFIX} LABELS ${WINDOW_LABELS}
      FIXTURES ${preset} ALONE COMMAND sh tests/scripts/presentation_window.sh ${game} ${xprobe})
    wuppika_script_test(window.still-screen${WINDOW_SUFFIX} LABELS ${WINDOW_LABELS}
      FIXTURES ${preset} ALONE COMMAND sh tests/scripts/still_screen.sh ${game} ${xprobe})
  endif()
endfunction()
wuppika_window_tests(test ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/xprobe LABELS window)
set(sanitized ${CMAKE_SOURCE_DIR}/build-sanitize)
wuppika_window_tests(sanitize ${sanitized} ${sanitized}/xprobe SUFFIX .sanitized
  LABELS window sanitize)

# The real game played for SOUND_RECORDING_SECONDS (60) with its sound recorded, and the recording
# checked against the tones it gave.
wuppika_script_test(sound.recording LABELS sound FIXTURES test ALONE
  COMMAND bash tests/scripts/record_game_sound.sh ${WUPPIKA_RUN_DIR}/wuppika
    $<TARGET_FILE:wuppika_sound_check> ${CMAKE_BINARY_DIR}/sound-recording)

# Each fuzz target for a few seconds, so every change is fuzzed a little (make fuzz runs them long).
wuppika_build(fuzz)
foreach(target settings pictures font music report)
  wuppika_script_test(fuzz.${target} LABELS fuzz FIXTURES fuzz
    COMMAND sh tests/scripts/run_fuzzers.sh ${CMAKE_SOURCE_DIR}/build-fuzz 8 ${target})
endforeach()

# The Debian package; its configuration file through reinstall, an upgrade to the next revision,
# remove and purge in a scratch root; and an installation into a scratch prefix with the real game
# started from it. Each package folder holds only the package its build made.
foreach(preset deb deb-next)
  wuppika_build(${preset} COMMAND sh -c
    "rm -f build-${preset}/wuppika_*.deb && ${CMAKE_COMMAND} --workflow --preset ${preset}")
endforeach()
wuppika_script_test(package.deb LABELS package FIXTURES deb
  COMMAND sh -c "sh tests/package/check_deb.sh build-deb/*.deb")
wuppika_script_test(package.conffile LABELS package FIXTURES deb deb-next
  COMMAND sh -c "sh tests/package/check_conffile.sh build-deb/*.deb build-deb-next/*.deb")
wuppika_build(install)
wuppika_script_test(package.install LABELS package FIXTURES install ALONE
  COMMAND sh tests/package/check_install.sh ${CMAKE_SOURCE_DIR}/build-install)

# The web page in Debian's chromium, against the headless host's surfaces for the same input; a
# game in Firefox ESR and WebKitGTK likewise; and the page's real sound in chromium and Firefox,
# recorded from a null sink of a private pulseaudio server.
wuppika_build(web-native)
wuppika_build(web NEEDS web-native)
set(native ${CMAKE_SOURCE_DIR}/build-web-native)
set(site ${CMAKE_SOURCE_DIR}/build-web/site)
wuppika_script_test(web.chromium LABELS web FIXTURES web-native web ALONE
  COMMAND /usr/bin/python3 tests/web/test_page.py --site ${site}
    --expected ${native}/wuppika_web_expected --run ${native}/run)
wuppika_script_test(web.engines LABELS web FIXTURES web-native web ALONE
  COMMAND /usr/bin/python3 tests/web/test_engines.py --site ${site}
    --expected ${native}/wuppika_web_expected --run ${native}/run)
wuppika_script_test(web.sound LABELS web sound FIXTURES web-native web ALONE
  COMMAND /usr/bin/python3 tests/web/test_sound.py --site ${site} --sound-check ${native}/wuppika_sound_check)

# The Windows build under wine: the installer, the installed game against the headless host's
# pictures, the uninstaller, the portable zip and its sound (tests/windows/).
wuppika_build(windows-native)
wuppika_build(windows-sdl2
  COMMAND sh scripts/windows/build-sdl2.sh build-windows/sdl2 cmake/windows/toolchain.cmake)
wuppika_build(windows NEEDS windows-native windows-sdl2)
wuppika_script_test(windows.wine LABELS windows FIXTURES windows-native windows ALONE
  COMMAND sh tests/windows/wine_test.sh build-windows/cross build-windows/native)
