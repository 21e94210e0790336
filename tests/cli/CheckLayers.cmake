# The layer check passes on src/ and names an include that points up.
# Variables: CHECK (scripts/check-layers), SRC (src/), WORK.

execute_process(COMMAND ${CHECK} ${SRC} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "src/ breaks its layers:\n${out}${err}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/colour/Sampler.cpp" "#include \"colour/Sampler.h\"\n#include \"session/Form1.h\"\n")
file(WRITE "${WORK}/session/Form1.h" "#include \"core/PictureBox.h\"\n#include <QImage>\n")
execute_process(COMMAND ${CHECK} ${WORK} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "an include pointing up passed:\n${out}")
endif()
foreach(expected
    "colour/Sampler.cpp:2: includes session/Form1.h, but colour may include only vb, platform, core, settings, catalogue, scanner, colour"
    "session/Form1.h:2: includes <QImage>")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\" in:\n${out}")
  endif()
endforeach()
string(FIND "${out}" "Sampler.cpp:1" own)
if(NOT own EQUAL -1)
  message(FATAL_ERROR "a folder's include of itself was named:\n${out}")
endif()
