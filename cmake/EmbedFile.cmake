# Embeds files into the program at build time.
#
#   embed_file(<target> SYMBOL <name> FILE <path>)
#
# adds to <target> a generated source that defines, in namespace assets, `const unsigned char
# <name>[]` (the file's bytes followed by a NUL, so a text file can be read as a C string) and
# `const size_t <name>_size` (the file's size without the NUL). A change to the file regenerates it.

set(EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file_script.cmake)

function(embed_file target)
  cmake_parse_arguments(ARG "" "SYMBOL;FILE" "" ${ARGN})
  if(NOT ARG_SYMBOL OR NOT ARG_FILE)
    message(FATAL_ERROR "embed_file(${target}): SYMBOL and FILE are required")
  endif()
  get_filename_component(input ${ARG_FILE} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_${ARG_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${ARG_SYMBOL} -P ${EMBED_FILE_SCRIPT}
    DEPENDS ${input} ${EMBED_FILE_SCRIPT}
    COMMENT "Embedding ${ARG_FILE}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
