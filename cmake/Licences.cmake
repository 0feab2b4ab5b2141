# The full licence texts of what the program links and carries (libraries and fonts), each with its
# copyright notice, in a folder "licences" beside a program, where the Licences page points.
#
#   licences_beside(<target> [DESTINATION <dir>])
#
# copies them next to <target>'s file at every build (only changed files are written); with
# DESTINATION, the folder where <target> is installed, they are installed beside it as well.

set(BRAKMOR_LICENCE_FILES
  ${CMAKE_CURRENT_LIST_DIR}/../assets/licences/SDL2.txt
  ${CMAKE_CURRENT_LIST_DIR}/../assets/licences/zlib.txt
  ${CMAKE_CURRENT_LIST_DIR}/../assets/licences/libzip.txt
  ${CMAKE_CURRENT_LIST_DIR}/../assets/licences/stb.txt
  ${CMAKE_CURRENT_LIST_DIR}/../assets/licences/nlohmann-json.txt
  ${CMAKE_CURRENT_LIST_DIR}/../assets/fonts/OFL-PressStart2P.txt
  ${CMAKE_CURRENT_LIST_DIR}/../assets/fonts/OFL-Rajdhani.txt)

function(licences_beside target)
  cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
  add_custom_target(${target}_licences ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/licences
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BRAKMOR_LICENCE_FILES} $<TARGET_FILE_DIR:${target}>/licences
    COMMENT "Licence texts beside ${target}"
    VERBATIM)
  add_dependencies(${target} ${target}_licences)
  if(ARG_DESTINATION)
    install(FILES ${BRAKMOR_LICENCE_FILES} DESTINATION ${ARG_DESTINATION}/licences)
  endif()
endfunction()
