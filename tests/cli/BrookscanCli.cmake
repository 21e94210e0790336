# Runs brookscan as support staff would and checks what it prints.
# Variables: BROOKSCAN (the program), WORK (a scratch folder).

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(prefix "${WORK}/prefix")

function(run_brookscan)
  cmake_parse_arguments(RUN "" "INPUT" "ARGS" ${ARGN})
  set(input_args)
  if(RUN_INPUT)
    file(WRITE "${WORK}/stdin.txt" "${RUN_INPUT}")
    set(input_args INPUT_FILE "${WORK}/stdin.txt")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env BROOK_PREFIX=${prefix} ${BROOKSCAN} ${RUN_ARGS}
    ${input_args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect_line text)
  string(FIND "${out}" "${text}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected the line '${text}' in:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

function(expect_status expected)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "expected exit status ${expected}, got ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

# The start-up state for kind 3 and sanitizer 7, on a fresh machine: nothing is written.
run_brookscan(ARGS --config 3 7)
expect_status(0)
foreach(line gScanner=3 gScannerModel=2 gSanitizer=7 gWantBorate=False gSkipTimer=False
             gLaunchMode=3 gAppFolder=c:/calder/brooksa gAppFolderDefaulted=True
             "gStripDb=c:/calder/brooksa\\speedsys\\AllStrips.mdb" "gWinDir=C:\\WINDOWS"
             gDPI=96 gBrandWord= gBrandOffset=4800)
  expect_line("${line}")
endforeach()
if(EXISTS "${prefix}")
  message(FATAL_ERROR "--config must not create or write anything")
endif()

# Garbage words do not stop it.
run_brookscan(ARGS --config ZZ 99999 x yes)
expect_status(0)
expect_line("gScanner=2")
expect_line("gSanitizer=1")
expect_line("gLaunchMode=Z")

# Registry values set by hand are honoured; a line it cannot read is named, and skipped.
file(MAKE_DIRECTORY "${prefix}/drive_c/pool")
file(WRITE "${prefix}/system.reg"
  "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n\"AppFolder\"=\"C:\\\\Pool\"\n\"alderon\"=\"Brennard\"\n")
file(WRITE "${prefix}/user.reg"
  "REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\n\"AppliedDPI\"=dword:00000078\nnonsense\n")
file(READ "${prefix}/user.reg" user_before)
run_brookscan(ARGS --config 1P 2 1 1)
expect_status(0)
foreach(line gScanner=1 gScannerModel=1 gLaunchMode=P "gAppFolder=C:\\Pool" gAppFolderDefaulted=False
             gDPI=120 gBrandWord=Brennard gBrandOffset=1400 gWantBorate=True gSkipTimer=True)
  expect_line("${line}")
endforeach()
string(FIND "${err}" "user.reg line 5" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the unreadable line should be named on stderr:\n${err}")
endif()
file(READ "${prefix}/user.reg" user_after)
if(NOT user_before STREQUAL user_after)
  message(FATAL_ERROR "--config rewrote user.reg")
endif()

# An administrator sets a new access password; only its hash is stored.
run_brookscan(ARGS --set-access-password INPUT "tide pool 7\n")
expect_status(0)
file(READ "${prefix}/system.reg" system_reg)
string(FIND "${system_reg}" "\"AccessPasswordHash\"=\"$argon2id$" stored)
string(FIND "${system_reg}" "tide pool" leaked)
if(stored EQUAL -1 OR NOT leaked EQUAL -1)
  message(FATAL_ERROR "expected only the hash in system.reg:\n${system_reg}")
endif()
string(FIND "${system_reg}" "\"AppFolder\"=\"C:\\\\Pool\"" kept)
if(kept EQUAL -1)
  message(FATAL_ERROR "the other machine values must be kept:\n${system_reg}")
endif()
run_brookscan(ARGS --set-access-password INPUT "")
expect_status(1)

run_brookscan(ARGS --help)
expect_status(0)
string(FIND "${out}" "--config" documented)
if(documented EQUAL -1)
  message(FATAL_ERROR "--help should describe --config")
endif()
run_brookscan(ARGS --version)
expect_status(0)
run_brookscan(ARGS --bogus)
expect_status(2)
