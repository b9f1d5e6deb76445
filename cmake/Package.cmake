# The product's Debian package (CPack DEB, `package` target) and the release folder that holds it with
# LumoraSetup and LumoraSetupHelper beside it.
#
# Installed layout (prefix /usr): the program and every file it keeps beside itself in the read-only
# folder lib/lumora, the command bin/lumora with its manual page, the desktop entry and its icon, and
# the copyright file and changelog in share/doc/lumora. The delivered learner
# data and the demo lesson are made by the demo-data builder while packaging; an installed Lumora copies
# them into the learner's per-user data folder on its first start.

set(LUMORA_PROGRAM_DIR lib/lumora)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(LUMORA_DEB_MAINTAINER "Lumora developers <lumora-dev@example.org>" CACHE STRING
  "Maintainer field of the Debian package: a name and an e-mail address")

install(TARGETS Lumora LumoraRegisterEngine RUNTIME DESTINATION ${LUMORA_PROGRAM_DIR})
# Whatever the program ships beside itself, as the build stages it beside the program. A TrueType font
# the program names with another extension ("LexaGaiji.tte") is shipped as .ttf, the name Debian gives
# TrueType fonts, and the program's name becomes a link to it.
file(GLOB shipped_fonts RELATIVE ${PROJECT_SOURCE_DIR}/resources/beside_program ${PROJECT_SOURCE_DIR}/resources/beside_program/*.tte)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/beside_program/ DESTINATION ${LUMORA_PROGRAM_DIR} PATTERN "*.tte" EXCLUDE)
foreach(font IN LISTS shipped_fonts)
  string(REGEX REPLACE "\\.tte$" ".ttf" ttf "${font}")
  install(FILES ${PROJECT_SOURCE_DIR}/resources/beside_program/${font} DESTINATION ${LUMORA_PROGRAM_DIR} RENAME ${ttf})
  install(CODE "file(CREATE_LINK ${ttf} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUMORA_PROGRAM_DIR}/${font}\" SYMBOLIC)")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/lumora.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/lumora.svg DESTINATION share/icons/hicolor/scalable/apps)

# The documents Debian asks of every package: the copyright file, the changelog (changelog.gz, the name
# of a native package's: the version has no Debian revision) and the command's manual page, the last two
# compressed without a time stamp.
string(TIMESTAMP LUMORA_COPYRIGHT_YEARS "%Y")
string(TIMESTAMP LUMORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP LUMORA_MANUAL_DATE "%Y-%m-%d" UTC)
set(package_docs ${CMAKE_BINARY_DIR}/package-docs)
foreach(doc copyright changelog lumora.1)
  configure_file(${PROJECT_SOURCE_DIR}/resources/package/${doc} ${package_docs}/${doc} @ONLY)
endforeach()
install(FILES ${package_docs}/copyright DESTINATION share/doc/lumora)
install(CODE "
  foreach(doc changelog:share/doc/lumora lumora.1:share/man/man1)
    string(REPLACE \":\" \";\" doc \"\${doc}\")
    list(GET doc 0 name)
    list(GET doc 1 folder)
    set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    file(MAKE_DIRECTORY \"\${target}\")
    execute_process(COMMAND gzip -9nc \"${package_docs}/\${name}\" OUTPUT_FILE \"\${target}/\${name}.gz\" RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
      message(FATAL_ERROR \"gzip of \${name} failed\")
    endif()
    file(CHMOD \"\${target}/\${name}.gz\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
")

# The command on the search path, and the engine library the help screen offers to copy: links into
# the program folder and to the system's library (the package depends on it), not copies.
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${root}/bin\")
  file(CREATE_LINK ../${LUMORA_PROGRAM_DIR}/Lumora \"\${root}/bin/lumora\" SYMBOLIC)
  if(NOT \"${LUMORA_SQLCIPHER_LIBRARY}\" STREQUAL \"\")
    file(RELATIVE_PATH engine \"\${CMAKE_INSTALL_PREFIX}/${LUMORA_PROGRAM_DIR}\" \"${LUMORA_SQLCIPHER_LIBRARY}\")
    file(CREATE_LINK \"\${engine}\" \"\${root}/${LUMORA_PROGRAM_DIR}/libsqlcipher.so.0\" SYMBOLIC)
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
foreach(t lumora_setup LumoraSetup LumoraSetupHelper)
  target_compile_definitions(${t} PRIVATE LUMORA_PACKAGE_FILE_NAME="${LUMORA_PACKAGE_FILE_NAME}")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumora")
set(CPACK_PACKAGE_CONTACT "${LUMORA_DEB_MAINTAINER}")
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
# The shared-library scan finds the linked libraries (libespeak-ng1 and libmecab2 among them); by name
# what it cannot see: the engine loaded at run time, the mp3 encoder, the voices' data, the reading
# dictionary, the English word list that tells Japanese names from English words, the screen fonts and
# Qt's own Japanese texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlcipher0, lame, espeak-ng-data, mecab-ipadic-utf8, wamerican, fonts-ipafont, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ReleaseFolder.cmake)
get_target_property(setup_dir LumoraSetup RUNTIME_OUTPUT_DIRECTORY)
set(CPACK_LUMORA_SETUP_PROGRAMS ${setup_dir}/LumoraSetup ${setup_dir}/LumoraSetupHelper)
set(CPACK_LUMORA_STRIP "${CMAKE_STRIP}")
include(CPack)
