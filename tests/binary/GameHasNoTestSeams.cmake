# The game binary must carry none of what only tests use. Each name is looked
# for in the game and in the test build of the core: absent from the one,
# present in the other, so a renamed seam cannot slip past unnoticed.
#   cmake -DNM=nm -DGAME=hexforge -DTESTING=libhexforge_core_testing.a -P GameHasNoTestSeams.cmake

set(SEAM_SYMBOLS
  "AkCallRecorder::"
  "AkFaultInjection::"
  "AkEngineProbe::"
  "FileReadRecorder::"
  "GraphicsSystem::InitWithoutWindow("
  "GraphicsSystem::InjectStartupFaults("
  "GraphicsSystem::InjectFramebufferWidth("
  "GraphicsSystem::InjectFramebufferHeight("
  "SoundEngineCore::ActiveVoiceCount() const"
  "SoundEngineCore::MusicVoices"
  "SoundEngineCore::PlayingSounds"
  "SoundEngineCore::VoiceGainFor("
  "SoundEngineCore::CurrentState("
  "SoundEngineCore::QueuedCommands(")
# Text only the call recorder's lines hold (regular expressions).
set(SEAM_TEXTS
  "SoundEngine::PostEvent\\("
  "apply SetRTPCValue\\(")

foreach(var NM GAME TESTING)
  if(NOT EXISTS "${${var}}")
    message(FATAL_ERROR "${var} not found: '${${var}}'")
  endif()
endforeach()

function(symbols file out)
  execute_process(COMMAND "${NM}" -C ${ARGN} "${file}" OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR text STREQUAL "")
    message(FATAL_ERROR "${NM} could not list the symbols of ${file}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

symbols("${GAME}" game_symbols)
symbols("${TESTING}" testing_symbols --defined-only)

set(failures "")
foreach(name IN LISTS SEAM_SYMBOLS)
  string(FIND "${game_symbols}" "${name}" in_game)
  string(FIND "${testing_symbols}" "${name}" in_testing)
  if(NOT in_game EQUAL -1)
    string(APPEND failures "  the game has ${name}\n")
  endif()
  if(in_testing EQUAL -1)
    string(APPEND failures "  the test build of the core lacks ${name}\n")
  endif()
endforeach()

foreach(text IN LISTS SEAM_TEXTS)
  file(STRINGS "${GAME}" in_game LIMIT_COUNT 1 REGEX "${text}")
  file(STRINGS "${TESTING}" in_testing LIMIT_COUNT 1 REGEX "${text}")
  if(in_game)
    string(APPEND failures "  the game holds the text \"${text}\"\n")
  endif()
  if(NOT in_testing)
    string(APPEND failures "  the test build of the core lacks the text \"${text}\"\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Test seams in the game binary:\n${failures}")
endif()
list(LENGTH SEAM_SYMBOLS symbol_count)
message(STATUS "The game has none of the ${symbol_count} test seam names")
