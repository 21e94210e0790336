# Runs brookscan-eval on the sample trays with the sample catalogue.
# Variables: EVAL, TRAYS (make-sample-trays), DATA (the built sample data), WORK.

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
# The scratch folders of the runs go here, so the test can see that none is left behind.
set(scratch "${WORK}/tmp")
file(MAKE_DIRECTORY "${prefix}/drive_c/demo" "${WORK}/trays" "${scratch}")
file(COPY "${DATA}/speedsys" "${DATA}/engtxt" DESTINATION "${prefix}/drive_c/demo")
file(WRITE "${prefix}/system.reg"
  "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n\"AppFolder\"=\"C:\\\\demo\"\n")
execute_process(COMMAND ${TRAYS} "${WORK}/trays" RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "make-sample-trays failed")
endif()

# The output goes through a file read as bytes: CMake's text reads turn CR LF into LF.
function(evaluate)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env BROOK_PREFIX=${prefix} TMPDIR=${scratch} ${EVAL} ${ARGN}
    OUTPUT_FILE ${WORK}/stdout.txt ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(READ ${WORK}/stdout.txt out)
  file(READ ${WORK}/stdout.txt out_hex HEX)
  set(out_hex "${out_hex}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

# The module's message, on standard error.
function(expect_said text why)
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${why}:\n${err}")
  endif()
endfunction()

function(expect status)
  if(NOT rc EQUAL status)
    message(FATAL_ERROR "expected exit status ${status}, got ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

file(READ "${prefix}/drive_c/demo/speedsys/AllStrips.mdb" catalogue_before HEX)

# Exactly the results file: CR LF line ends and an empty last line.
evaluate(--sanitizer 1 --model 2 --picture ${WORK}/marked.png ${WORK}/trays/chlorine-6way.bmp)
expect(0)
string(HEX "Fr, 3.9,120,96,120\r\nTo, 3.9,150,120,150\r\npH, 7.5,120,106,120\r\nAl, 120,127,120,120\r\nHa, 250,137,137,120\r\nCy,  50,137,120,120\r\n\r\n" expected_hex)
if(NOT out_hex STREQUAL expected_hex)
  message(FATAL_ERROR "results differ:\n${out}\n${out_hex}\nexpected:\n${expected_hex}")
endif()
if(NOT EXISTS ${WORK}/marked.png)
  message(FATAL_ERROR "--picture wrote nothing")
endif()

# A left strip confirmed by name; a single-pass scanner (model 1 reads class 1).
evaluate(--sanitizer 2 --model 2 --left "Borate Strip" ${WORK}/trays/bromine-borate.bmp)
expect(0)
string(FIND "${out}" "Bo,  40,152,120,120\n\n" borate)
if(borate EQUAL -1)
  message(FATAL_ERROR "no Borate line:\n${out}")
endif()
# The calibration chart of the left strip's row, drawn without a display: a PNG picture of
# 800 x 600 pixels, and the results as without it.
evaluate(--sanitizer 2 --model 2 --left "Borate Strip" --chart 7 ${WORK}/borate-chart.png
  ${WORK}/trays/bromine-borate.bmp)
expect(0)
string(FIND "${out}" "Bo,  40,152,120,120\n\n" borate)
if(borate EQUAL -1)
  message(FATAL_ERROR "--chart changed the results:\n${out}")
endif()
file(READ ${WORK}/borate-chart.png png_head LIMIT 24 HEX)
if(NOT png_head STREQUAL "89504e470d0a1a0a0000000d494844520000032000000258")
  message(FATAL_ERROR "--chart wrote no 800 x 600 PNG: ${png_head}")
endif()
evaluate(--sanitizer 1 --chart 8 ${WORK}/none.png ${WORK}/trays/chlorine-6way.bmp)
expect(1)
expect_said("row 8 has no pad of the strips read" "a row without a pad is named")
if(EXISTS ${WORK}/none.png)
  message(FATAL_ERROR "a chart was written for a row without a pad")
endif()
evaluate(--sanitizer 2 --model 2 --no-left ${WORK}/trays/bromine-borate.bmp)
expect(0)
string(FIND "${out}" "Bo," none)
if(NOT none EQUAL -1)
  message(FATAL_ERROR "--no-left still read the left strip:\n${out}")
endif()

# Settings for this run only: the strip column moved off the strip finds no pads.
evaluate(--sanitizer 1 --setting LR=0 ${WORK}/trays/chlorine-6way.bmp)
expect(1)
expect_said("Did Not Find Pad Locations! Reposition Test Strip."
  "the module's message belongs on stderr")
if(EXISTS "${prefix}/user.reg")
  message(FATAL_ERROR "--setting must not store anything")
endif()

# Wrong input: an unknown setting, an image that is not one, no strip for the request.
evaluate(--setting Colour=1 ${WORK}/trays/chlorine-6way.bmp)
expect(2)
file(WRITE ${WORK}/text.bmp "not a bitmap")
evaluate(--sanitizer 1 ${WORK}/text.bmp)
expect(1)
expect_said("text.bmp could not be read" "an unreadable image is the user's file, not a scratch copy")
evaluate(--sanitizer 1 --model 1 ${WORK}/missing.bmp)
expect(1)
evaluate(--sanitizer 9 ${WORK}/trays/chlorine-6way.bmp)
expect(1)
expect_said("No Strips found!" "no strip for the request should be said")

# What the user typed is named with what is wrong with it.
foreach(case
    "--sanitizer;99999|--sanitizer needs a whole number from 0 to 9, not 99999"
    "--sanitizer;1.5|--sanitizer needs a whole number, not \"1.5\""
    "--setting;BLKADJ=-32768|BLKADJ needs a whole number from -765 to 765, not -32768"
    "--setting;LR=abc|LR needs a whole number, not \"abc\""
    "--frobnicate|unknown option --frobnicate"
    "--picture;/dev/full|--picture writes a regular file; /dev/full is not one"
    "--chart;9;${WORK}/c.png|--chart needs a whole number from 1 to 8, not 9"
    "--chart;1;/dev/full|--chart writes a regular file; /dev/full is not one"
    "--chart;1|which IMAGE?")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts said)
  evaluate(${parts} ${WORK}/trays/chlorine-6way.bmp)
  expect(2)
  expect_said("${said}" "the message for ${parts}")
endforeach()
execute_process(COMMAND mkfifo ${WORK}/pipe.png)
evaluate(--picture ${WORK}/pipe.png ${WORK}/trays/chlorine-6way.bmp)
expect(2)
expect_said("is not one" "a pipe is not written to")

file(REMOVE "${prefix}/drive_c/demo/speedsys/AllStrips.mdb")
evaluate(--sanitizer 1 ${WORK}/trays/chlorine-6way.bmp)
expect(1)
expect_said("was not found" "a missing catalogue should be named")
file(GLOB left_behind "${prefix}/drive_c/demo/*.txt" "${prefix}/drive_c/demo/*.bmp")
if(left_behind)
  message(FATAL_ERROR "the evaluation left files in the application folder: ${left_behind}")
endif()

# Every run, failed or not, removed its scratch folder.
file(GLOB left_scratch "${scratch}/*")
if(left_scratch)
  message(FATAL_ERROR "scratch folders were left behind: ${left_scratch}")
endif()
