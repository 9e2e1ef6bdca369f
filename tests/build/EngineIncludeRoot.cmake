# The engine is compiled with an include root that holds nothing of the game: a game header
# named from an engine file is not found, while the game's own include dirs find it.
#   cmake -DCXX=... -DENGINE_DIRS=a|b -DGAME_DIRS=a|b -DWORK=dir -P EngineIncludeRoot.cmake
foreach(side ENGINE GAME)
  string(REPLACE "|" ";" dirs "${${side}_DIRS}")
  set(${side}_FLAGS "")
  foreach(dir ${dirs})
    list(APPEND ${side}_FLAGS "-I${dir}")
  endforeach()
endforeach()

file(MAKE_DIRECTORY ${WORK})
function(compile name header flags out_result out_text)
  file(WRITE ${WORK}/${name}.cpp "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${WORK}/${name}.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

set(game_header "audio/Settings.h")
compile(engine_own "platform/core/Component.h" "${ENGINE_FLAGS}" result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "an engine header does not compile with the engine's include dirs:\n${text}")
endif()
compile(engine_game "${game_header}" "${ENGINE_FLAGS}" result text)
if(result EQUAL 0 OR NOT text MATCHES "${game_header}: No such file")
  message(FATAL_ERROR "an engine file could include the game header ${game_header}:\n${text}")
endif()
compile(game_game "${game_header}" "${GAME_FLAGS}" result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game header ${game_header} does not compile with the game's include dirs:\n${text}")
endif()
message(STATUS "the engine's include root refuses game headers")
