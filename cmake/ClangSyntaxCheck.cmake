# Writes ${BUILD}/clang-check/build.ninja for ninja to run in ${BUILD}: one step per entry of the build's
# compile_commands.json that compiles the entry's file with ${CLANG} instead of its own compiler, for
# syntax only, and touches a stamp. Ninja then checks again only what changed: a step whose command
# differs from the last pass, or whose file or any header it read (clang's dependency list, whose
# relative paths are the build folder's like the commands') is newer than its stamp. Ninja writes the
# file anew when the list of commands or this script changes.
file(REAL_PATH "${BUILD}" BUILD)
set(commands ${BUILD}/compile_commands.json)
set(dir ${BUILD}/clang-check)
file(READ ${commands} json)
string(JSON count LENGTH "${json}")
# Ninja's log and dependency lists are kept there too, apart from the build's own.
set(out "builddir = clang-check\n\n")
string(APPEND out "rule generate\n")
string(APPEND out "  command = ${CMAKE_COMMAND} -DBUILD=${BUILD} -DCLANG=${CLANG} -P ${CMAKE_CURRENT_LIST_FILE}\n")
string(APPEND out "  generator = 1\n  description = Listing the files to check\n")
string(APPEND out "build clang-check/build.ninja: generate ${commands} ${CMAKE_CURRENT_LIST_FILE}\n\n")
string(APPEND out "rule clang\n")
string(APPEND out "  command = $args -fsyntax-only -MD -MF $out.d -MT $out && touch $out\n")
string(APPEND out "  depfile = $out.d\n  deps = gcc\n  description = clang++ $file\n\n")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON entry GET "${json}" ${i})
  string(JSON directory GET "${entry}" directory)
  string(JSON file GET "${entry}" file)
  string(JSON command GET "${entry}" command)
  # CMake's Ninja builds run every command in the build folder, where this one runs.
  file(REAL_PATH "${directory}" directory)
  if(NOT directory STREQUAL BUILD)
    message(FATAL_ERROR "${file} is compiled in ${directory}, not in ${BUILD}")
  endif()
  # The object file names the entry: a source built into two targets is two entries.
  if(NOT command MATCHES " -o ([^ ]+)")
    message(FATAL_ERROR "No object file in the command for ${file}")
  endif()
  set(stamp "${dir}/${CMAKE_MATCH_1}.stamp")
  # The compiler is the command's first word; the rest stays as the build has it.
  string(REGEX REPLACE "^[^ ]+" "${CLANG}" command "${command}")
  foreach(var IN ITEMS file command)
    string(REPLACE "$" "$$" ${var} "${${var}}")
  endforeach()
  string(REGEX REPLACE "([ :])" "$\\1" stamp_path "${stamp}")
  string(REGEX REPLACE "([ :])" "$\\1" file_path "${file}")
  string(APPEND out "build ${stamp_path}: clang ${file_path}\n  file = ${file}\n"
                    "  args = ${command}\n")
endforeach()
file(WRITE ${dir}/build.ninja "${out}")
