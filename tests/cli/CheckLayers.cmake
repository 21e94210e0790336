# The layer check passes on src/ and names an include that points up.
# Variables: CHECK (scripts/check-layers), SRC (src/), WORK.

execute_process(COMMAND ${CHECK} ${SRC} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "src/ breaks its layers:\n${out}${err}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/colour/Sampler.cpp" "#include \"colour/Sampler.h\"\n#include \"session/Form1.h\"\n#include \"../session/Form1.h\"\n#include \"Form1.h\"\n")
file(WRITE "${WORK}/session/Form1.h" "#include \"core/PictureBox.h\"\n#include <QImage>\n#include <unistd.h>\n#include <sys/stat.h>\n#include <string>\n")
file(WRITE "${WORK}/catalogue/Database.cpp" "#include <sqlite3.h>\n")
file(WRITE "${WORK}/platform/Files.cpp" "#include <unistd.h>\n")
execute_process(COMMAND ${CHECK} ${WORK} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "an include pointing up passed:\n${out}")
endif()
foreach(expected
    "colour/Sampler.cpp:2: includes session/Form1.h, but colour may include only vb, platform, core, settings, catalogue, scanner, colour"
    "colour/Sampler.cpp:3: includes \"../session/Form1.h\", but a quoted include names its layer"
    "colour/Sampler.cpp:4: includes \"Form1.h\", but a quoted include names its layer"
    "session/Form1.h:2: includes <QImage>"
    "session/Form1.h:3: includes <unistd.h>, but only platform ui may include the operating system's headers"
    "session/Form1.h:4: includes <sys/stat.h>")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\" in:\n${out}")
  endif()
endforeach()
foreach(allowed "Sampler.cpp:1" "Form1.h:5" "catalogue/Database.cpp" "platform/Files.cpp")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "an allowed include (${allowed}) was named:\n${out}")
  endif()
endforeach()
