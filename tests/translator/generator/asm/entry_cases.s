| The generator's entry rules on a small 68EC020 program: each routine sits at a fixed address that
| test_analysis.cpp names. Pages 0x000000 and 0x008000 get a function; page 0x002000 does not.
        .text
        .org    0x0400
start:                                  | 0x0400: the manifest's reset entry
        pea     resume(%pc)             | a code address pushed as a value
        lea     table_data(%pc),%a3     | an address loaded into a register: data, no entry
        bsr.w   sub                     | 0x0408: call; return address 0x040c
        beq.s   skip                    | 0x040c: both successors are entries
        nop                             | 0x040e
skip:
        trap    #1                      | 0x0410: handed over in the tail form
after_trap:
        jsr     printer(%pc)            | 0x0412: an inline-text printer; its return address holds text
        .asciz  "HELLO"
        .even
after_text:                             | 0x041c: where the printer returns, no entry
        moveq   #0,%d0
        jsr     halt(%pc)               | 0x041e: never returns
        .word   0xffff                  | 0x0422: behind the call, no code
resume:                                 | 0x0424
        rts
sub:                                    | 0x0426
        rts
printer:                                | 0x0428
        rts
halt:                                   | 0x042a
        bra.s   halt
jumps:                                  | 0x042c: a table of word offsets
        .word   t1 - jumps, t2 - jumps
t1:                                     | 0x0430
        rts
t2:                                     | 0x0432
        rts
table_data:                             | 0x0434: data, nothing jumps here
        .long   0x00000000, 0xffffffff

        .org    0x1ffc
        moveq   #1,%d0                  | 0x1ffc
        move.l  #0x12345678,%d1         | 0x1ffe: runs into the next page, which it ends at 0x2004

        .org    0x2004
        rts

        .org    0x8500
flags:                                  | 0x8500: condition codes live after each instruction
        add.l   %d1,%d0                 | only X stays live (the CMP sets N, Z, V and C again)
        cmp.l   %d2,%d0
        smi     %d3                     | reads N
        move.l  %d0,%d4                 | sets N, Z, V, C: all four stored (the branch ends the block)
        beq.s   flags
        move.w  0x400010,%d5            | 0x850a: absolute work RAM, read in place
        move.w  %d5,0xc00000            | shared sound RAM: through the bus
        move.w  words(%pc,%d5.w),%d6    | a table in the ROM read with a word index, in place
        move.l  (%a0),%d7               | a register address: the memory helper
        rts
words:
        .word   1, 2, 3

        .org    0x8600
stores:                                 | 0x8600: long constants stored into memory
        move.l  #0,0xc00000             | zero: an address in the vector table, which is no code
        move.l  #0x100,-(%sp)           | a small number: also in the vector table
        move.l  #sub,0x400000           | a stored code address: an entry
        rts
