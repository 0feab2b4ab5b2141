| Case directory for the test programs: the program's first long points at a list of entries, each
| a long address and the NUL-terminated name of an exported label, ended by a zero long. Code goes
| in subsection 0 of .text, the directory in subsection 1, which the linker places after it.
|
|   PROGRAM_START            first thing in the file
|   CASE name                starts a test case (an exported label)
|   LABEL name               defines and exports any other label the tests need
|   EXPORT name              exports a label defined elsewhere (a data block)
|   DONE                     ends a case: the test runner stops before it (ILLEGAL)
|   PROGRAM_END              last thing in the file

        .macro  PROGRAM_START
        .text   0
        .long   case_directory
        .text   1
case_directory:
        .text   0
        .endm

        .macro  EXPORT name
        .text   1
        .long   \name
        .asciz  "\name"
        .balign 2
        .text   0
        .endm

        .macro  LABEL name
        EXPORT  \name
\name:
        .endm

        .macro  CASE name
        LABEL   \name
        .endm

        .macro  DONE
        .short  0x4afc
        .endm

        .macro  PROGRAM_END
        .text   1
        .long   0
        .text   0
        .endm
