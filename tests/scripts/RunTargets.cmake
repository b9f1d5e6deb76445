# Checks, as Ninja sees the build, that ./run.sh builds what it starts and no test, fuzz replay or
# benchmark, and that ./test.sh builds everything. Run by CTest with SOURCE_DIR, BUILD_DIR and NINJA.
cmake_minimum_required(VERSION 3.25)

# The targets a script's build line names (scripts/build.sh <target>...); empty when it names none.
function(build_targets script out)
  file(STRINGS ${SOURCE_DIR}/${script} lines REGEX "^[ \t]*scripts/build\\.sh")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${script} should build with one line scripts/build.sh; it has ${count}")
  endif()
  string(REGEX REPLACE "^[ \t]*scripts/build\\.sh[ \t]*" "" targets "${lines}")
  separate_arguments(targets UNIX_COMMAND "${targets}")
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

build_targets(run.sh run_targets)
build_targets(test.sh test_targets)
if(NOT run_targets)
  message(FATAL_ERROR "run.sh builds everything, the tests included: it should name its targets")
endif()
if(test_targets)
  message(FATAL_ERROR "test.sh builds only ${test_targets}: it should build everything")
endif()

# What ninja would run to build them from nothing: every command's output (-o) is a file they build.
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands ${run_targets}
  RESULT_VARIABLE result OUTPUT_VARIABLE commands ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ninja cannot list the commands of ${run_targets}: ${errors}")
endif()
string(REGEX MATCHALL " -o [^ \n]+" outputs "${commands}")
list(TRANSFORM outputs REPLACE "^ -o " "")

# The programs run.sh starts from build/, and the registration program the engine help starts.
file(STRINGS ${SOURCE_DIR}/run.sh started REGEX "^[ \t]*(exec[ \t]+)?build/")
list(TRANSFORM started REPLACE "^[ \t]*(exec[ \t]+)?build/([^ \t]+).*$" "\\2")
if(NOT "Lumora" IN_LIST started OR NOT "LumoraDemoData" IN_LIST started)
  message(FATAL_ERROR "run.sh should start build/LumoraDemoData and build/Lumora; it starts ${started}")
endif()
foreach(program IN LISTS started ITEMS LumoraRegisterEngine)
  if(NOT program IN_LIST outputs)
    message(FATAL_ERROR "run.sh (${run_targets}) does not build ${program}")
  endif()
endforeach()

set(foreign "")
foreach(output IN LISTS outputs)
  get_filename_component(name "${output}" NAME)
  if(output MATCHES "^(tests|bench|fuzz)/" OR name MATCHES "^(test_|bench_|fuzz_)")
    list(APPEND foreign "${output}")
  endif()
endforeach()
if(foreign)
  list(LENGTH foreign count)
  list(SUBLIST foreign 0 10 shown)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "run.sh (${run_targets}) builds ${count} files of tests, fuzz replays or benchmarks:\n  ${shown}")
endif()
