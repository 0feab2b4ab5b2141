| 68020-only instructions and addressing modes, one small case each. Every case sets up what it
| needs and ends with DONE; the tests check registers, flags and the data blocks below. Cases that
| look at the condition codes first set them to a known value (X, V and C set: 0x13) so that a
| cleared or kept flag shows.
        .include "cases.i"
        PROGRAM_START

| ---- Bit fields (offset 0 is the most significant bit) ----

CASE bfextu_register
        move.l  #0x12345678,d1
        move.w  #0x13,ccr
        bfextu  d1{#4:#8},d0
        DONE

CASE bfexts_register
        move.l  #0x87654321,d1
        move.w  #0x13,ccr
        bfexts  d1{#0:#4},d0
        DONE

CASE bfextu_wraps_in_register
        move.l  #0x12345678,d1
        move.w  #0x13,ccr
        bfextu  d1{#28:#8},d0
        DONE

CASE bfextu_full_width
        move.l  #0x12345678,d1
        move.w  #0x13,ccr
        bfextu  d1{#8:#32},d0
        DONE

CASE bfextu_offset_and_width_in_registers
        move.l  #0x12345678,d1
        moveq   #36,d2                  | offsets in a register operand count modulo 32
        moveq   #40,d3                  | widths count modulo 32
        move.w  #0x13,ccr
        bfextu  d1{d2:d3},d0
        DONE

CASE bfextu_negative_offset_in_register
        move.l  #0x12345678,d1
        moveq   #-4,d2                  | offset 28 in a register operand
        move.w  #0x13,ccr
        bfextu  d1{d2:#8},d0
        DONE

CASE bfextu_memory
        lea     bf_source,a0
        move.w  #0x13,ccr
        bfextu  (a0){#12:#8},d0
        DONE

CASE bfextu_memory_five_bytes
        lea     bf_source,a0
        move.w  #0x13,ccr
        bfextu  (a0){#4:#32},d0
        DONE

CASE bfexts_memory_negative_offset
        lea     bf_source+4,a0
        moveq   #-4,d2                  | starts in the low nibble of the byte before (a0)
        move.w  #0x13,ccr
        bfexts  (a0){d2:#8},d0
        DONE

CASE bfextu_memory_large_offset
        lea     bf_source,a0
        moveq   #35,d2                  | byte 4, bit 3
        move.w  #0x13,ccr
        bfextu  (a0){d2:#8},d0
        DONE

CASE bfins_register
        moveq   #-1,d1
        move.l  #0x00000abc,d0
        move.w  #0x13,ccr
        bfins   d0,d1{#8:#12}
        DONE

CASE bfins_wraps_in_register
        moveq   #0,d1
        move.l  #0x000000a5,d0
        move.w  #0x13,ccr
        bfins   d0,d1{#28:#8}
        DONE

CASE bfins_memory
        lea     bf_target,a0
        move.l  #0x00001234,d0
        move.w  #0x13,ccr
        bfins   d0,(a0){#4:#16}
        DONE

CASE bfins_zero_field
        moveq   #-1,d1
        move.l  #0xffff0000,d0
        move.w  #0x13,ccr
        bfins   d0,d1{#0:#16}
        DONE

CASE bfffo_register
        move.l  #0x00001000,d1
        move.w  #0x13,ccr
        bfffo   d1{#8:#16},d0
        DONE

CASE bfffo_empty_field
        move.l  #0xff0000ff,d1
        move.w  #0x13,ccr
        bfffo   d1{#8:#16},d0
        DONE

CASE bfffo_wraps_in_register
        move.l  #0x40000000,d1
        move.w  #0x13,ccr
        bfffo   d1{#28:#8},d0           | the one is at field position 5
        DONE

CASE bfffo_memory_negative_offset
        lea     bf_one+1,a0
        moveq   #-8,d2                  | the whole byte before (a0)
        move.w  #0x13,ccr
        bfffo   (a0){d2:#8},d0
        DONE

CASE bfset_register
        move.l  #0x0fffffff,d1
        move.w  #0x13,ccr
        bfset   d1{#0:#4}
        DONE

CASE bfclr_memory
        lea     bf_target,a0
        move.w  #0x13,ccr
        bfclr   (a0){#4:#8}
        DONE

CASE bfchg_wraps_in_register
        moveq   #0,d1
        move.w  #0x13,ccr
        bfchg   d1{#30:#4}
        DONE

CASE bfchg_memory_five_bytes
        lea     bf_zero,a0
        move.w  #0x13,ccr
        bfchg   (a0){#4:#32}
        DONE

CASE bftst_memory
        lea     bf_sign,a0
        move.w  #0x13,ccr
        bftst   (a0){#0:#32}
        DONE

| ---- CAS and CAS2 ----

CASE cas_long_equal
        lea     cas_data,a0
        move.l  #0x00001000,d1
        move.l  #0x00002000,d2
        move.w  #0x10,ccr
        cas.l   d1,d2,(a0)
        DONE

CASE cas_word_different
        lea     cas_data+4,a0           | holds 0x1234
        move.l  #0xaaaa5678,d1
        move.l  #0x00009999,d2
        move.w  #0x10,ccr
        cas.w   d1,d2,(a0)
        DONE

CASE cas_byte_equal
        lea     cas_data+6,a0           | holds 0x80
        move.l  #0x00000080,d1
        move.l  #0x0000007f,d2
        move.w  #0x10,ccr
        cas.b   d1,d2,(a0)
        DONE

CASE cas2_long_equal
        lea     cas2_data,a0            | 1
        lea     cas2_data+4,a1          | 2
        moveq   #1,d1
        moveq   #2,d2
        moveq   #0x11,d3
        moveq   #0x22,d4
        move.w  #0x10,ccr
        cas2.l  d1:d2,d3:d4,(a0):(a1)
        DONE

CASE cas2_long_second_differs
        lea     cas2_data,a0            | 1
        lea     cas2_data+8,a1          | 3
        moveq   #1,d1
        moveq   #2,d2
        moveq   #0x11,d3
        moveq   #0x22,d4
        move.w  #0x10,ccr
        cas2.l  d1:d2,d3:d4,(a0):(a1)
        DONE

CASE cas2_word_first_differs
        lea     cas2_data+12,a0         | word 5
        lea     cas2_data+14,a1         | word 7
        move.l  #0xffff0006,d1
        moveq   #7,d2
        moveq   #0x11,d3
        moveq   #0x22,d4
        move.w  #0x10,ccr
        cas2.w  d1:d2,d3:d4,(a0):(a1)
        DONE

CASE cas2_word_one_compare_register
        lea     cas2_data+12,a0         | word 5: equal
        lea     cas2_data+14,a1         | word 7: differs
        moveq   #5,d1
        moveq   #0x11,d3
        moveq   #0x22,d4
        move.w  #0x10,ccr
        cas2.w  d1:d1,d3:d4,(a0):(a1)
        DONE

| ---- CMP2 and CHK2 within bounds (d1 is set by the test) ----

CASE cmp2_byte
        lea     bounds_byte,a0          | 0x10 .. 0x20
        move.w  #0x10,ccr
        cmp2.b  (a0),d1
        DONE

CASE cmp2_word_signed
        lea     bounds_word,a0          | -100 .. 100
        move.w  #0x10,ccr
        cmp2.w  (a0),d1
        DONE

CASE cmp2_word_address_register
        lea     bounds_word,a0          | -100 .. 100, compared with all of a1
        move.w  #0x10,ccr
        cmp2.w  (a0),a1
        DONE

CASE cmp2_long
        lea     bounds_long,a0          | 0x1000 .. 0x2000
        move.w  #0x10,ccr
        cmp2.l  (a0),d1
        DONE

CASE chk2_within_bounds
        lea     bounds_byte,a0
        moveq   #0x10,d1
        chk2.b  (a0),d1
        DONE

| ---- Long multiply and divide (operands set by the test) ----

CASE mulu_long
        move.w  #0x13,ccr
        mulu.l  d1,d0
        DONE

CASE mulu_long_64
        move.w  #0x13,ccr
        mulu.l  d1,d2:d3
        DONE

CASE muls_long
        move.w  #0x13,ccr
        muls.l  d1,d0
        DONE

CASE muls_long_64
        move.w  #0x13,ccr
        muls.l  d1,d2:d3
        DONE

CASE divu_long
        move.w  #0x13,ccr
        divu.l  d1,d0
        DONE

CASE divul_long
        move.w  #0x13,ccr
        divul.l d1,d2:d0
        DONE

CASE divu_long_64
        move.w  #0x13,ccr
        divu.l  d1,d2:d0
        DONE

CASE divs_long
        move.w  #0x13,ccr
        divs.l  d1,d0
        DONE

CASE divsl_long
        move.w  #0x13,ccr
        divsl.l d1,d2:d0
        DONE

CASE divs_long_64
        move.w  #0x13,ccr
        divs.l  d1,d2:d0
        DONE

| ---- PACK, UNPK, EXTB ----

CASE pack_register
        move.l  #0x00003335,d0
        moveq   #-1,d1
        move.w  #0x1f,ccr
        pack    d0,d1,#0x1234
        DONE

CASE pack_memory
        lea     pack_source+2,a0
        lea     pack_target+1,a1
        move.w  #0x1f,ccr
        pack    -(a0),-(a1),#0
        DONE

CASE unpk_register
        moveq   #0x59,d0
        moveq   #-1,d1
        move.w  #0x1f,ccr
        unpk    d0,d1,#0x3030
        DONE

CASE unpk_memory
        lea     unpk_source+1,a0
        lea     unpk_target+2,a1
        move.w  #0x1f,ccr
        unpk    -(a0),-(a1),#0x3030
        DONE

CASE extb
        move.w  #0x13,ccr
        extb.l  d0
        DONE

| ---- LINK.L, RTD, TRAPcc not taken ----

CASE link_long
        movea.l #0x30000,a7
        movea.l #0xaaaaaaaa,a6
        link.l  a6,#-0x10000
        DONE

CASE rtd
        move.l  #0x11111111,-(a7)
        move.l  #0x22222222,-(a7)
        pea     rtd_return
        rtd     #8
        moveq   #-1,d0                  | skipped
rtd_return:
        DONE

CASE trapcc_not_taken
        move.w  #0x04,ccr               | Z set
        trapf
        trapne.w #0x1234
        trapne.l #0x12345678
        moveq   #1,d0
        DONE

| ---- MOVES and MOVEC in supervisor mode ----

CASE moves
        lea     moves_area,a0
        moveq   #5,d0
        movec   d0,dfc
        movec   d0,sfc
        move.l  #0x87654321,d1
        moves.l d1,(a0)
        moves.w (a0),a1                 | sign-extended into the whole register
        moves.b (a0),d2
        DONE

CASE movec_round_trip
        moveq   #3,d0
        movec   d0,sfc
        movec   sfc,d1
        moveq   #6,d0
        movec   d0,dfc
        movec   dfc,d2
        move.l  #0x00012340,d0
        movec   d0,usp
        movec   usp,d3
        move.l  #0x00020000,d0
        movec   d0,vbr
        movec   vbr,d4
        moveq   #1,d0                   | enable: a bit every 68020 keeps
        movec   d0,cacr
        movec   cacr,d5
        moveq   #0x7c,d0                | an index within bits 7-2
        movec   d0,caar
        movec   caar,d6
        move.l  #0x00007100,d0
        movec   d0,msp
        movec   msp,d7
        movec   isp,a0                  | the active stack pointer
        move.l  #0x00008100,d0
        movec   d0,isp                  | moves a7, since the interrupt stack is active
        DONE

| ---- Addressing modes (68020 index scaling and the full extension format) ----

CASE ea_brief_scaled_index
        lea     ea_table,a0
        moveq   #3,d1
        move.l  (4,a0,d1.w*4),d0
        DONE

CASE ea_brief_word_index_sign_extends
        lea     ea_table+8,a0
        move.l  #0x1234ffff,d1          | index word -1
        move.l  (4,a0,d1.w*4),d0
        DONE

CASE ea_address_register_index_scaled
        lea     ea_table,a0
        movea.l #0x0001fffe,a2          | index word -2
        move.l  (0x30,a0,a2.w*8),d0
        DONE

CASE ea_word_base_displacement
        lea     ea_table-0x1000,a0
        moveq   #2,d1
        move.l  (0x1000,a0,d1.l*4),d0
        DONE

CASE ea_long_base_displacement
        lea     ea_table-0x12345,a0
        moveq   #4,d1
        move.l  (0x12345,a0,d1.l*2),d0
        DONE

CASE ea_base_suppressed
        movea.l #0xdead0000,a0          | not used
        moveq   #5,d1
        move.l  (ea_table,za0,d1.l*4),d0
        DONE

CASE ea_index_suppressed
        lea     ea_table-0x12345670,a0
        moveq   #1,d1                   | not used
        lea     (0x12345678,a0,zd1.l),a1
        move.l  (a1),d0
        DONE

CASE ea_memory_indirect_preindexed
        lea     ea_pointers-8,a0
        moveq   #1,d1
        move.l  ([8,a0,d1.w*4],12),d0
        DONE

CASE ea_memory_indirect_postindexed
        lea     ea_pointers-8,a0
        moveq   #1,d1
        move.l  ([8,a0],d1.w*4,12),d0
        DONE

CASE ea_memory_indirect_plain
        lea     ea_pointers+4,a0
        move.l  ([a0]),d0
        DONE

CASE ea_memory_indirect_negative_outer
        lea     ea_pointers+4,a0
        move.l  ([a0],-4),d0
        DONE

CASE ea_memory_indirect_long_outer
        lea     ea_pointers+4,a0
        lea     ([a0],0x123456),a1
        DONE

CASE ea_memory_indirect_base_suppressed
        moveq   #2,d1
        move.l  ([ea_pointers,za0],d1.l*4),d0
        DONE

CASE ea_pc_memory_indirect
        move.l  ([ea_pointers,pc]),d0
        DONE

CASE ea_jump_through_table
        moveq   #1,d0
        jmp     ([jump_table,pc,d0.w*4])
jump_target_0:
        moveq   #10,d7
        DONE
jump_target_1:
        moveq   #11,d7
        DONE

| ---- Data ----

        .balign 4
bf_source:      .byte   0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc
bf_one:         .byte   0x01, 0x00
        EXPORT  bf_target
bf_target:      .byte   0xff, 0xff, 0xff, 0xff
bf_sign:        .byte   0x80, 0x00, 0x00, 0x00
        EXPORT  bf_zero
bf_zero:        .byte   0x00, 0x00, 0x00, 0x00, 0x00, 0x00
        EXPORT  cas_data
cas_data:       .long   0x00001000
                .short  0x1234
                .byte   0x80, 0x00
        EXPORT  cas2_data
cas2_data:      .long   1, 2, 3
                .short  5, 7
bounds_byte:    .byte   0x10, 0x20
bounds_word:    .short  -100, 100
bounds_long:    .long   0x1000, 0x2000
pack_source:    .byte   0x33, 0x37
        EXPORT  pack_target
pack_target:    .byte   0xee, 0xee
unpk_source:    .byte   0x59, 0x00
        EXPORT  unpk_target
unpk_target:    .byte   0xee, 0xee
        EXPORT  moves_area
moves_area:     .long   0
        EXPORT  ea_table
ea_table:       .long   0xa0000000, 0xa0000001, 0xa0000002, 0xa0000003
                .long   0xa0000004, 0xa0000005, 0xa0000006, 0xa0000007
                .long   0xa0000008, 0xa0000009, 0xa000000a, 0xa000000b
                .long   0xa000000c, 0xa000000d, 0xa000000e, 0xa000000f
ea_pointers:    .long   ea_table+0x20, ea_table+0x10
jump_table:     .long   jump_target_0, jump_target_1

        PROGRAM_END
