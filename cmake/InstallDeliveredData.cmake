# Install step: makes the delivered learner data and the demo lesson with the demo-data builder and puts
# them into the program folder, readable by everyone. Everything the builder makes is shipped.
string(RANDOM LENGTH 10 tag)
set(work "${LUMORA_BINARY_DIR}/delivered-${tag}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/out" "${work}/home")
# The builder's own home, so that packaging leaves the packager's per-user folders alone.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${work}/home XDG_CONFIG_HOME=${work}/home
          ${LUMORA_DEMO_DATA} --out ${work}/out
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "The demo-data builder failed (${result}):\n${output}${errors}")
endif()
file(GLOB made LIST_DIRECTORIES true "${work}/out/*")
if(NOT made)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "The demo-data builder made nothing")
endif()
file(INSTALL ${made} DESTINATION "${CMAKE_INSTALL_PREFIX}/${LUMORA_PROGRAM_DIR}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(REMOVE_RECURSE "${work}")
