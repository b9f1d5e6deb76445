# Helpers shared by the subsystem folders: one static library per folder, warnings, staging.

function(lumora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# lumora_module(<folder> [<dependency folder> ...]) makes lumora_<folder> from every .cpp below it.
function(lumora_module folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h
    ${PROJECT_SOURCE_DIR}/${folder}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/(tools|bench|fuzz)/")
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    # Placeholder until the folder has code of its own; written only when its text changes, so a
    # new configure does not make every target that links it out of date.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${folder}_empty.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// ${folder} has no units yet.\n")
    list(APPEND sources ${stub})
  endif()
  add_library(lumora_${folder} STATIC ${sources})
  # When a file comes or goes, moc must scan the folder again: its build step only watches the files it
  # scanned before and would leave a new form's meta-object out. Removing its stamp makes it run.
  string(REPLACE ";" "\n" listed "${sources}")
  set(list_file ${CMAKE_BINARY_DIR}/stubs/${folder}_files.txt)
  set(known "")
  if(EXISTS ${list_file})
    file(READ ${list_file} known)
  endif()
  if(NOT known STREQUAL "${listed}\n")
    file(WRITE ${list_file} "${listed}\n")
    file(REMOVE ${CMAKE_BINARY_DIR}/lumora_${folder}_autogen/timestamp)
  endif()
  target_include_directories(lumora_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS ARGN)
    target_link_libraries(lumora_${folder} PUBLIC lumora_${dep})
  endforeach()
  lumora_warnings(lumora_${folder})
endfunction()

# The files the program keeps beside itself (settings, character, fonts, lesson folder, engine library)
# are staged next to every program and test binary, as an installed copy would have them.
function(lumora_stage_beside_program target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/resources/beside_program
            -DDST=$<TARGET_FILE_DIR:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/StageFiles.cmake
    VERBATIM)
endfunction()
