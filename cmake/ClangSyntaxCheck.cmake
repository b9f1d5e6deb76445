# Writes ${DIR}/build.ninja: one step per entry of ${COMMANDS} (a compile_commands.json) that compiles
# the entry's file with ${CLANG} instead of its own compiler, for syntax only, and touches a stamp.
# Ninja then checks again only what changed: a step whose command differs from the last pass, or whose
# file or any header it read (clang's dependency list) is newer than its stamp. Ninja writes the file
# anew when the list of commands or this script changes.
file(READ ${COMMANDS} json)
string(JSON count LENGTH "${json}")
set(out "rule generate\n")
string(APPEND out "  command = ${CMAKE_COMMAND} -DCOMMANDS=${COMMANDS} -DDIR=${DIR} -DCLANG=${CLANG} -P ${CMAKE_CURRENT_LIST_FILE}\n")
string(APPEND out "  generator = 1\n  description = Listing the files to check\n")
string(APPEND out "build build.ninja: generate ${COMMANDS} ${CMAKE_CURRENT_LIST_FILE}\n\n")
string(APPEND out "rule clang\n")
string(APPEND out "  command = cd $dir && $args -fsyntax-only -MD -MF $out.d -MT $out && touch $out\n")
string(APPEND out "  depfile = $out.d\n  deps = gcc\n  description = clang++ $file\n\n")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON entry GET "${json}" ${i})
  string(JSON dir GET "${entry}" directory)
  string(JSON file GET "${entry}" file)
  string(JSON command GET "${entry}" command)
  # The object file names the entry: a source built into two targets is two entries.
  if(NOT command MATCHES " -o ([^ ]+)")
    message(FATAL_ERROR "No object file in the command for ${file}")
  endif()
  set(object "${CMAKE_MATCH_1}")
  if(IS_ABSOLUTE "${object}")
    file(RELATIVE_PATH object "${dir}" "${object}")
  endif()
  set(stamp "${DIR}/${object}.stamp")
  # The compiler is the command's first word; the rest stays as the build has it.
  string(REGEX REPLACE "^[^ ]+" "${CLANG}" command "${command}")
  foreach(var IN ITEMS dir file command)
    string(REPLACE "$" "$$" ${var} "${${var}}")
  endforeach()
  string(REGEX REPLACE "([ :])" "$\\1" stamp_path "${stamp}")
  string(REGEX REPLACE "([ :])" "$\\1" file_path "${file}")
  string(APPEND out "build ${stamp_path}: clang ${file_path}\n  dir = ${dir}\n  file = ${file}\n"
                    "  args = ${command}\n")
endforeach()
file(WRITE ${DIR}/build.ninja "${out}")
