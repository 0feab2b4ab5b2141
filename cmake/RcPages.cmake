# Generates the page functions of the translated program at build time and compiles them.
#
#   rc_add_pages(<target> PROGRAM <image> | ROMSET <zip or folder> MANIFESTS <file>... [DEPENDS <item>...]
#                [UNITS <base>...])
#
# runs rcgen on the program (a raw image in guest byte order loaded at guest address 0, or the
# program ROM of a 'brakmor' romset) into ${CMAKE_CURRENT_BINARY_DIR}/<target>/ and defines the
# object library <target> with the generated units and the page table, to link in place of
# brakmor_no_pages. The sources are made again when the program, a manifest or rcgen changes;
# DEPENDS adds targets or files that make the program image. rcgen's report of the page set goes
# to <target>/report.txt; made from a romset, the build prints its summary line and where it is (a
# figure that differs does not fail the build).
#
# The build learns which units there are from the manifests' `page` lines (one unit per 64 KB of
# guest space that holds pages), so adding a page section re-runs the configuration. Manifests made
# at build time cannot be read then: UNITS names the units instead, as six-digit base addresses
# (000000 0f0000 ...); rcgen writes exactly those and refuses a page outside them.

function(rc_add_pages target)
  cmake_parse_arguments(ARG "" "PROGRAM;ROMSET" "MANIFESTS;DEPENDS;UNITS" ${ARGN})
  if((ARG_PROGRAM AND ARG_ROMSET) OR (NOT ARG_PROGRAM AND NOT ARG_ROMSET) OR NOT ARG_MANIFESTS)
    message(FATAL_ERROR "rc_add_pages(${target}): give PROGRAM or ROMSET, and MANIFESTS")
  endif()
  if(NOT TARGET rcgen)
    message(FATAL_ERROR "rc_add_pages(${target}): the rcgen target must be defined first")
  endif()

  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(manifests "")
  set(units "")
  foreach(manifest ${ARG_MANIFESTS})
    get_filename_component(manifest ${manifest} ABSOLUTE)
    list(APPEND manifests ${manifest})
    if(ARG_UNITS)
      continue()
    endif()
    file(STRINGS ${manifest} page_lines REGEX "^[ \t]*page[ \t]")
    foreach(line ${page_lines})
      if(NOT line MATCHES "^[ \t]*page[ \t]+(0[xX])?([0-9a-fA-F]+)")
        continue()  # rcgen reports the malformed line
      endif()
      math(EXPR unit "(0x${CMAKE_MATCH_2} >> 16) & 0xFF" OUTPUT_FORMAT HEXADECIMAL)
      string(REGEX REPLACE "^0x" "" unit ${unit})
      string(TOLOWER ${unit} unit)
      string(LENGTH ${unit} digits)
      if(digits EQUAL 1)
        set(unit "0${unit}")
      endif()
      list(APPEND units ${unit})
    endforeach()
  endforeach()
  if(ARG_UNITS)
    foreach(unit ${ARG_UNITS})
      string(TOLOWER ${unit} unit)
      string(SUBSTRING ${unit} 0 2 unit)
      list(APPEND units ${unit})
    endforeach()
  else()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifests})
  endif()
  list(REMOVE_DUPLICATES units)
  set(sources ${out}/pages_table.cpp)
  set(unit_bases "")
  foreach(unit ${units})
    list(APPEND sources ${out}/pages_unit_${unit}0000.cpp)
    list(APPEND unit_bases ${unit}0000)
  endforeach()
  string(JOIN "," unit_list ${unit_bases})

  set(summary "")
  if(ARG_PROGRAM)
    get_filename_component(program ${ARG_PROGRAM} ABSOLUTE)
    set(input --program ${program})
    set(input_files ${program})
  else()
    set(summary COMMAND ${CMAKE_COMMAND} -DREPORT=${out}/report.txt -DNAME=${target}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/rc_report_summary.cmake)
    get_filename_component(romset ${ARG_ROMSET} ABSOLUTE)
    set(input --romset ${romset})
    if(IS_DIRECTORY ${romset})
      file(GLOB input_files LIST_DIRECTORIES false ${romset}/*)
    else()
      set(input_files ${romset})
    endif()
  endif()

  add_custom_command(
    OUTPUT ${sources} ${out}/report.txt
    COMMAND rcgen ${input} --manifest ${manifests} --out ${out} --units "${unit_list}"
    ${summary}
    DEPENDS rcgen ${manifests} ${input_files} ${ARG_DEPENDS}
    COMMENT "Generating the translated pages ${target}"
    VERBATIM)
  add_library(${target} OBJECT ${sources})
  # The generated units see the runtime's headers (memory helpers, register file, page table).
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:brakmor_core,INTERFACE_INCLUDE_DIRECTORIES>
                                               $<TARGET_PROPERTY:m68k,INTERFACE_INCLUDE_DIRECTORIES>)
  # No debug information: it doubles the time to compile these large functions and shows nothing
  # that the generated source's comments do not.
  target_compile_options(${target} PRIVATE -g0 -Wno-unused-label -Wno-unused-variable -Wno-unused-but-set-variable)
endfunction()
