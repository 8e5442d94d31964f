# Fails when a game source includes a header by a relative path ("../ui/X.h"), the one way around the
# libraries' include roots. Run by CTest: cmake -DROOT=<src/game> -P RelativeIncludes.cmake
file(GLOB_RECURSE sources ${ROOT}/*.h ${ROOT}/*.cpp)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.?/")
  foreach(line ${lines})
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "game sources include by relative path; name the folder instead:\n${text}")
endif()
