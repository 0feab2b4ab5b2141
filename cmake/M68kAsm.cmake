# Assembles 680x0 test programs into raw binaries at build time.
#
#   m68k_assemble(<name> SOURCE <file.s> CPU <68000|68020> [ORIGIN <address>] [INCLUDES <file.i> ...])
#
# produces ${M68K_BIN_DIR}/<name>.bin (the program linked at ORIGIN, default 0, as flat bytes) and a
# target m68k_bin_<name>; add it to a test with add_dependencies. INCLUDES names the files the source
# pulls in with .include: their folders are searched and a change to them reassembles.

find_program(M68K_AS m68k-linux-gnu-as)
find_program(M68K_LD m68k-linux-gnu-ld)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy)
if(NOT M68K_AS OR NOT M68K_LD OR NOT M68K_OBJCOPY)
  message(FATAL_ERROR "The tests need the 680x0 assembler (m68k-linux-gnu-as, -ld, -objcopy): run scripts/setup "
                      "or configure with -DBUILD_TESTING=OFF.")
endif()

set(M68K_BIN_DIR ${CMAKE_BINARY_DIR}/m68k-bin)

function(m68k_assemble name)
  cmake_parse_arguments(ARG "" "SOURCE;CPU;ORIGIN" "INCLUDES" ${ARGN})
  if(NOT ARG_SOURCE OR NOT ARG_CPU)
    message(FATAL_ERROR "m68k_assemble(${name}): SOURCE and CPU are required")
  endif()
  if(NOT ARG_ORIGIN)
    set(ARG_ORIGIN 0)
  endif()
  get_filename_component(src ${ARG_SOURCE} ABSOLUTE)
  set(include_flags "")
  set(includes "")
  foreach(inc ${ARG_INCLUDES})
    get_filename_component(inc ${inc} ABSOLUTE)
    get_filename_component(inc_dir ${inc} DIRECTORY)
    list(APPEND include_flags -I ${inc_dir})
    list(APPEND includes ${inc})
  endforeach()
  set(obj ${M68K_BIN_DIR}/${name}.o)
  set(elf ${M68K_BIN_DIR}/${name}.elf)
  set(bin ${M68K_BIN_DIR}/${name}.bin)
  add_custom_command(
    OUTPUT ${bin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${M68K_BIN_DIR}
    COMMAND ${M68K_AS} -m${ARG_CPU} --register-prefix-optional ${include_flags} -o ${obj} ${src}
    COMMAND ${M68K_LD} -N --no-warn-rwx-segments -e ${ARG_ORIGIN} -Ttext=${ARG_ORIGIN} -o ${elf} ${obj}
    COMMAND ${M68K_OBJCOPY} -O binary ${elf} ${bin}
    DEPENDS ${src} ${includes}
    COMMENT "Assembling ${name} (${ARG_CPU})"
    VERBATIM)
  add_custom_target(m68k_bin_${name} DEPENDS ${bin})
endfunction()
