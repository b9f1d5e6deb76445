# Runs scripts/clang-check.sh on a small build folder of its own (WORK_DIR) whose compile_commands.json
# lists two files: code only g++ accepts fails the pass with clang's message, and a pass after an edit
# checks again what the edit reached, through a header or a changed command, and nothing else.
# Run by CTest with SOURCE_DIR and WORK_DIR.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/build)

# A lambda that captures a structured binding: g++ takes it, clang 14 does not.
set(gcc_only [=[
#include "shared.h"
#include <utility>
int sum() {
  std::pair<int, int> p{1, 2};
  auto [what, other] = p;
  return [what]() { return what; }() + other;
}
]=])
set(both [=[
#include "shared.h"
#include <utility>
int sum() {
  std::pair<int, int> p{1, 2};
  auto [what, other] = p;
  return [what = what]() { return what; }() + other;
}
]=])
file(WRITE ${WORK_DIR}/include/shared.h "#pragma once\n")
file(WRITE ${WORK_DIR}/capture.cpp "${gcc_only}")
file(WRITE ${WORK_DIR}/plain.cpp "#ifdef BROKEN\n#error the command changed\n#endif\nstatic_assert(sizeof(PRICE) == 3);\n")

# The commands as CMake writes them: run in the build folder (the include folder is named from there),
# quoted for the shell; plain.cpp's has a define quoted with a dollar sign in it.
function(write_commands plain_flags)
  set(entries "")
  foreach(f IN ITEMS capture plain)
    set(flags "-std=c++20 -I../include")
    if(f STREQUAL "plain")
      string(APPEND flags [=[ -DPRICE=\\\"\\$5\\\"]=] " ${plain_flags}")
    endif()
    list(APPEND entries "{\"directory\": \"${WORK_DIR}/build\", \"command\": \"/usr/bin/c++ ${flags} -o ${f}.o -c ${WORK_DIR}/${f}.cpp\", \"file\": \"${WORK_DIR}/${f}.cpp\"}")
  endforeach()
  list(JOIN entries ",\n" entries)
  file(WRITE ${WORK_DIR}/build/compile_commands.json "[\n${entries}\n]\n")
endfunction()

# Runs the pass; expect is "fails" or "passes". Sets checked to the files it compiled.
function(check expect)
  # One at a time: a failed file does not stop the pass before the other.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LUMORA_JOBS=1 ${SOURCE_DIR}/scripts/clang-check.sh ${WORK_DIR}/build
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if((expect STREQUAL "passes") AND NOT result EQUAL 0)
    message(FATAL_ERROR "The pass should have passed:\n${out}")
  elseif((expect STREQUAL "fails") AND result EQUAL 0)
    message(FATAL_ERROR "The pass should have failed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  # Nothing of the build's own is written: no object, no log of ninja's beside the build's.
  file(GLOB_RECURSE written ${WORK_DIR}/build/*.o ${WORK_DIR}/build/.ninja_*)
  list(FILTER written EXCLUDE REGEX "/clang-check/\\.ninja_[a-z]+$")
  if(written)
    message(FATAL_ERROR "The pass wrote ${written}")
  endif()
  # Ninja's log gains a line for each file compiled.
  file(STRINGS ${WORK_DIR}/build/clang-check/.ninja_log log REGEX "\\.stamp\t")
  list(LENGTH log count)
  math(EXPR new "${count} - ${logged}")
  set(logged ${count} PARENT_SCOPE)
  set(checked "")
  if(new GREATER 0)
    list(SUBLIST log ${logged} ${new} lines)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE ".*/([a-z]+)\\.o\\.stamp\t.*$" "\\1" name "${line}")
      list(APPEND checked ${name})
    endforeach()
    list(SORT checked)
  endif()
  set(checked "${checked}" PARENT_SCOPE)
endfunction()

function(expect_checked what)
  if(NOT checked STREQUAL "${what}")
    message(FATAL_ERROR "The pass should have checked '${what}', it checked '${checked}'")
  endif()
endfunction()

set(logged 0)
write_commands("")
check(fails)
if(NOT out MATCHES "capture\\.cpp:[0-9]+:[0-9]+: error: 'what' in capture list does not name a variable")
  message(FATAL_ERROR "The pass should have shown clang's message for capture.cpp:\n${out}")
endif()
if(out MATCHES "plain\\.cpp")
  message(FATAL_ERROR "plain.cpp, which clang takes, should not be named:\n${out}")
endif()
expect_checked("plain")

file(WRITE ${WORK_DIR}/capture.cpp "${both}")
check(passes)
expect_checked("capture")
check(passes)
expect_checked("")

# A header edited into an error fails the file that includes it; the other is not checked again.
file(WRITE ${WORK_DIR}/include/shared.h "#pragma once\n#error broken header\n")
check(fails)
if(NOT out MATCHES "capture\\.cpp:1:\n[^\n]*shared\\.h:2:2: error: broken header" OR out MATCHES "plain\\.cpp")
  message(FATAL_ERROR "The pass should have failed capture.cpp on shared.h alone:\n${out}")
endif()
file(WRITE ${WORK_DIR}/include/shared.h "#pragma once\n")
check(passes)
expect_checked("capture")

# A changed command checks that file again, and a fresh build folder everything.
write_commands("-DBROKEN")
check(fails)
if(NOT out MATCHES "plain\\.cpp:2:[0-9]+: error: the command changed")
  message(FATAL_ERROR "The pass should have compiled plain.cpp with its new command:\n${out}")
endif()
write_commands("-DFINE")
check(passes)
expect_checked("plain")
file(REMOVE_RECURSE ${WORK_DIR}/build/clang-check)
set(logged 0)
check(passes)
expect_checked("capture;plain")
