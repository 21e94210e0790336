# Runs brookscan-catalogue on the sample catalogue and on damaged copies of it.
# Variables: TOOL (the program), SAMPLE (the sample catalogue), SQLITE3 (the sqlite3 shell),
# WORK (a scratch folder).

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(prefix "${WORK}/prefix")

function(run)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env BROOK_PREFIX=${prefix} ${TOOL} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect status text)
  if(NOT rc EQUAL status)
    message(FATAL_ERROR "expected exit status ${status}, got ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${text}' in:\n${out}${err}")
  endif()
endfunction()

run(--db ${SAMPLE} which --sanitizer 5 --model 2)
expect(0 "STRIP=Aquachrome Bromine 6-Way\ngSanitizer=2\n")
run(--db ${SAMPLE} which --sanitizer 9 --model 2)
expect(1 "No Strips found!")
run(--db ${SAMPLE} which --sanitizer x)
expect(2 "--sanitizer must be a number")
run(--db ${SAMPLE} check)
expect(0 "19 strips checked in ${SAMPLE}, no problems\n")
string(FIND "${out}" "warning" warned)
if(NOT warned EQUAL -1)
  message(FATAL_ERROR "the sample is laid out as SAVE CHANGES expects, yet:\n${out}")
endif()
run(--db ${SAMPLE} list --model 1)
expect(0 "Test Strips for Brook III Scanner\nName of Strip\tPads\tSani\tUsed\tInstructions\tDELAY\tFORMULA\tPAD #1\tOKAY\n")
run(--db ${SAMPLE} show "Borate Strip")
expect(0 "INSTRUCT=borate.txt")

# A chart one character short fails the check, naming the strip and field.
file(COPY_FILE ${SAMPLE} ${WORK}/short.mdb)
execute_process(COMMAND ${SQLITE3} ${WORK}/short.mdb
  "UPDATE Strips SET padloc1 = substr(padloc1, 1, 41) WHERE STRIP = 'Iron Strip' AND BRIGHT = 1"
  RESULT_VARIABLE damaged)
if(NOT damaged EQUAL 0)
  message(FATAL_ERROR "could not damage the copy")
endif()
run(--db ${WORK}/short.mdb check)
expect(1 "Iron Strip: padloc1: the chart has 41 characters, not 42")

# A bromine strip with its own pads: a chlorine save would write pH's chart into its
# alkalinity pad. A warning, not a failure: the charts are sound until a save.
file(COPY_FILE ${SAMPLE} ${WORK}/ownpads.mdb)
execute_process(COMMAND ${SQLITE3} ${WORK}/ownpads.mdb
  "UPDATE Strips SET TstNam3 = 'Alkalinity' WHERE STRIPID = '2' AND BRIGHT = 0")
run(--db ${WORK}/ownpads.mdb check)
expect(0 "warning: class 0: a save after a sanitizer 1 reading of \"Aquachrome Chlorine 6-Way\" writes pad 3 (pH) into pad 3 of \"Aquachrome Bromine 6-Way\" (Alkalinity)\n")
expect(0 "no problems, 1 warning(s)")

# Catalogue texts reach the terminal only as text: an escape in a strip name is shown as \x1B.
# A left strip's instructions must be readable inside engtxt: a link out of it is named.
file(MAKE_DIRECTORY ${WORK}/site/speedsys ${WORK}/site/engtxt)
file(COPY_FILE ${SAMPLE} ${WORK}/site/speedsys/AllStrips.mdb)
foreach(text borate.txt peroxide.txt iron.txt)
  file(WRITE ${WORK}/site/engtxt/${text} "Instructions\r\n")
endforeach()
file(WRITE ${WORK}/outside.txt "not an instruction text")
file(REMOVE ${WORK}/site/engtxt/iron.txt)
file(CREATE_LINK ${WORK}/outside.txt ${WORK}/site/engtxt/iron.txt SYMBOLIC)
execute_process(COMMAND ${SQLITE3} ${WORK}/site/speedsys/AllStrips.mdb
  "UPDATE Strips SET STRIP = 'Borate' || char(27) || '[2J Strip' WHERE STRIP = 'Borate Strip' AND BRIGHT = 0")
run(--db ${WORK}/site/speedsys/AllStrips.mdb list --model 2)
string(ASCII 27 escape)
string(FIND "${out}" "${escape}" raw)
if(NOT raw EQUAL -1)
  message(FATAL_ERROR "list printed a raw escape:\n${out}")
endif()
expect(0 "Borate\\x1B[2J Strip\t1")
run(--db ${WORK}/site/speedsys/AllStrips.mdb show "Borate${escape}[2J Strip")
expect(0 "STRIP=Borate\\x1B[2J Strip\n")
run(--db ${WORK}/site/speedsys/AllStrips.mdb check)
expect(1 "Iron Strip: INSTRUCT: engtxt\\iron.txt cannot be read inside engtxt")
string(FIND "${out}" "${escape}" raw)
if(NOT raw EQUAL -1)
  message(FATAL_ERROR "check printed a raw escape:\n${out}")
endif()

# init makes an empty catalogue ready for rows by name, and never overwrites one.
run(--db ${WORK}/new.mdb init)
expect(0 "Created an empty catalogue")
execute_process(COMMAND ${SQLITE3} ${WORK}/new.mdb
  "INSERT INTO Strips (STRIP, PADCOUNT, STRIPID, SELECTED, BRIGHT, SIDE) VALUES ('Mine', 1, '1', 'Y', 0, 'R')")
run(--db ${WORK}/new.mdb which --sanitizer 1)
expect(0 "STRIP=Mine")
run(--db ${WORK}/new.mdb init)
expect(1 "exists already")

# Without --db the catalogue is the application folder's, as the module finds it.
file(MAKE_DIRECTORY ${prefix}/drive_c/Pool/SPEEDSYS)
file(COPY_FILE ${SAMPLE} ${prefix}/drive_c/Pool/SPEEDSYS/allstrips.MDB)
file(WRITE ${prefix}/system.reg "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n\"AppFolder\"=\"C:\\\\Pool\"\n")
run(which --sanitizer 3 --model 1)
expect(0 "STRIP=Biguanide 4-Way")
file(REMOVE ${prefix}/drive_c/Pool/SPEEDSYS/allstrips.MDB)
run(which --sanitizer 3)
expect(1 "The strip catalogue C:\\Pool\\speedsys\\AllStrips.mdb was not found.")

# Every failure exits non-zero: a catalogue that cannot be read, an empty or linked init path,
# a folder given as the catalogue, a missing column.
file(WRITE ${WORK}/garbage.mdb "not a database at all")
run(--db ${WORK}/garbage.mdb list)
expect(1 "cannot be read")
# (An empty argument does not survive a function's argument list.)
execute_process(COMMAND ${CMAKE_COMMAND} -E env BROOK_PREFIX=${prefix} ${TOOL} --db "" init
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
expect(2 "init needs --db PATH")
file(CREATE_LINK ${WORK}/nowhere/target.mdb ${WORK}/dangling.mdb SYMBOLIC)
run(--db ${WORK}/dangling.mdb init)
expect(1 "exists already")
if(EXISTS ${WORK}/nowhere/target.mdb)
  message(FATAL_ERROR "init through a dangling link created its target")
endif()
run(--db ${WORK} which --sanitizer 1)
expect(1 "is not a file.")
file(COPY_FILE ${SAMPLE} ${WORK}/noselected.mdb)
execute_process(COMMAND ${SQLITE3} ${WORK}/noselected.mdb "ALTER TABLE Strips DROP COLUMN SELECTED")
run(--db ${WORK}/noselected.mdb check)
expect(1 "has no field SELECTED in its table Strips")
run(--db ${WORK}/noselected.mdb which --sanitizer 1)
expect(1 "has no field SELECTED in its table Strips")
