# Seed corpora from the delivered files: cmake -DRUN_DIR=... -DSOURCE_DIR=... -DOUT_DIR=... -P make_seeds.cmake
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/settings ${OUT_DIR}/pictures ${OUT_DIR}/font ${OUT_DIR}/music ${OUT_DIR}/report)

file(COPY ${SOURCE_DIR}/assets/wuppika.set DESTINATION ${OUT_DIR}/settings)
file(GLOB pictures ${RUN_DIR}/*.ico ${RUN_DIR}/*.ega ${RUN_DIR}/*.bld)
file(COPY ${pictures} DESTINATION ${OUT_DIR}/pictures)
file(COPY ${RUN_DIR}/wuppika.fnt DESTINATION ${OUT_DIR}/font)
file(COPY ${SOURCE_DIR}/tests/record/verlauf.csv DESTINATION ${OUT_DIR}/report)

# The game's tunes are music texts in its sound code: every string literal handed to playMusic or
# kept as a tune constant.
set(count 0)
foreach(source src/sound/effects.cpp src/input/input.cpp)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "(playMusic\\(|string_view k[A-Za-z]+ = )\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "\"[^\"]*[Tt][0-9]+[^\"]*\"" tunes "${line}")
    foreach(tune IN LISTS tunes)
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" tune "${tune}")
      math(EXPR count "${count} + 1")
      file(WRITE ${OUT_DIR}/music/tune${count}.txt "${tune}")
    endforeach()
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "No music texts found in the sound code for the music seeds")
endif()
