# Runs the art generator into a fresh temporary folder and fails unless every
# file it writes is byte-identical to the committed one.
#   cmake -DGENERATOR=<hexforge-artgen> -DCOMMITTED=<game/assets> -DWORK_ROOT=<dir> -P CheckArt.cmake
foreach(var GENERATOR COMMITTED WORK_ROOT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckArt.cmake needs -D${var}=...")
  endif()
endforeach()

string(RANDOM LENGTH 8 suffix)
set(work "${WORK_ROOT}/art-check-${suffix}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

execute_process(COMMAND "${GENERATOR}" "${work}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "the generator failed (${result})")
endif()

file(GLOB_RECURSE made RELATIVE "${work}" "${work}/*")
list(LENGTH made count)
if(count EQUAL 0)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "the generator wrote no files")
endif()

set(problems "")
foreach(name IN LISTS made)
  if(NOT EXISTS "${COMMITTED}/${name}")
    list(APPEND problems "not committed: ${name}")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${work}/${name}" "${COMMITTED}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND problems "differs from the generator: ${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "committed art is out of date; re-run hexforge-artgen game/assets:\n  ${text}")
endif()
message(STATUS "${count} images match the generator")
