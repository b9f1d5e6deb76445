# The product's Debian package (CPack DEB, `package` target) and the release folder that holds it with
# LumoraSetup beside it.
#
# Installed layout (prefix /usr): the program and every file it keeps beside itself in the read-only
# folder lib/lumora, the command bin/lumora, the desktop entry and its icon. The delivered learner
# data and the demo lesson are made by the demo-data builder while packaging; an installed Lumora copies
# them into the learner's per-user data folder on its first start.

set(LUMORA_PROGRAM_DIR lib/lumora)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS Lumora LumoraRegisterEngine RUNTIME DESTINATION ${LUMORA_PROGRAM_DIR})
# Whatever the program ships beside itself, as the build stages it beside the program.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/beside_program/ DESTINATION ${LUMORA_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/lumora.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/lumora.svg DESTINATION share/icons/hicolor/scalable/apps)

# The command on the search path, and the engine library the help screen offers to copy: links into
# the program folder and to the system's library (the package depends on it), not copies.
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${root}/bin\")
  file(CREATE_LINK ../${LUMORA_PROGRAM_DIR}/Lumora \"\${root}/bin/lumora\" SYMBOLIC)
  if(NOT \"${LUMORA_SQLCIPHER_LIBRARY}\" STREQUAL \"\")
    file(CREATE_LINK \"${LUMORA_SQLCIPHER_LIBRARY}\" \"\${root}/${LUMORA_PROGRAM_DIR}/libsqlcipher.so.0\" SYMBOLIC)
  endif()
  set(LUMORA_DEMO_DATA \"$<TARGET_FILE:LumoraDemoData>\")
  set(LUMORA_PROGRAM_DIR \"${LUMORA_PROGRAM_DIR}\")
  set(LUMORA_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDeliveredData.cmake)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE LUMORA_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE arch_result)
if(NOT arch_result EQUAL 0 OR LUMORA_DEB_ARCH STREQUAL "")
  message(FATAL_ERROR "dpkg --print-architecture failed: the package needs dpkg-dev (scripts/ensure-deps.sh)")
endif()
set(LUMORA_PACKAGE_FILE_NAME lumora_${PROJECT_VERSION}_${LUMORA_DEB_ARCH}.deb)
# LumoraSetup installs the package by the file name the build gives it.
foreach(t lumora_setup LumoraSetup)
  target_compile_definitions(${t} PRIVATE LUMORA_PACKAGE_FILE_NAME="${LUMORA_PACKAGE_FILE_NAME}")
endforeach()

set(LUMORA_PACKAGE_MAINTAINER "Lumora developers" CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumora")
set(CPACK_PACKAGE_CONTACT "${LUMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English drill program for Japanese learners")
# The long description below the summary line (CPack indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lumora shows a Japanese prompt, the learner types the English, Lumora judges
it, shows and speaks the correct English, and keeps memory states and
practice counts in the learner's password-protected study database.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME ${LUMORA_PACKAGE_FILE_NAME})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LUMORA_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared-library scan finds the linked libraries; by name what it cannot see: the engine loaded at
# run time, the mp3 encoder, the voices' data, the kanji dictionary and the screen fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlcipher0, lame, espeak-ng-data, kakasi-dic, fonts-ipafont, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ReleaseFolder.cmake)
get_target_property(setup_dir LumoraSetup RUNTIME_OUTPUT_DIRECTORY)
set(CPACK_LUMORA_SETUP_PROGRAM ${setup_dir}/LumoraSetup)
set(CPACK_LUMORA_STRIP "${CMAKE_STRIP}")
include(CPack)
