| Exceptions of the 68020: stack frames, RTE, the master/interrupt stacks, the vector base register
| and the privileged instructions. The test program's vector table (at 0 unless a case moves VBR)
| sends every vector to its own stop stub, so a test sees which exception was taken and the frame it
| left on the stack.
        .include "cases.i"
        PROGRAM_START

| ---- Format 0: trap, illegal, line A/F, privilege violation ----

CASE trap_3
        trap    #3
        DONE

CASE illegal_instruction
        illegal

CASE bkpt
        bkpt    #3

CASE line_a
        .short  0xa123

CASE line_f
        .short  0xf800

CASE movec_unknown_register
        .short  0x4e7a, 0x1008          | movec to d1 from control register 0x008 (none on a 68020)

| These four run in user mode (the test clears S first).
CASE user_move_to_sr
        move.w  #0x2700,sr

CASE user_move_from_sr
        move.w  sr,d0

CASE user_movec
        movec   vbr,d0

CASE user_moves
        moves.l (a0),d0

| ---- Format 2: CHK, CHK2, TRAPcc, TRAPV, zero divide ----

CASE chk_word
        move.l  #200,d0
        moveq   #100,d1
        LABEL   chk_word_instruction
        chk.w   d1,d0
        DONE

CASE chk_long_negative
        moveq   #-1,d0
        moveq   #10,d1
        LABEL   chk_long_instruction
        chk.l   d1,d0
        DONE

CASE chk2_out_of_bounds
        lea     bounds_byte,a0          | 0x10 .. 0x20
        moveq   #0x30,d1
        LABEL   chk2_instruction
        chk2.b  (a0),d1
        DONE

CASE trapt
        trapt
        DONE

CASE trapeq_long
        move.w  #0x04,ccr
        LABEL   trapeq_instruction
        trapeq.l #0x12345678
        DONE

CASE trapne_word
        LABEL   trapne_instruction
        trapne.w #0x1234
        DONE

CASE trapv
        move.w  #0x02,ccr
        LABEL   trapv_instruction
        trapv
        DONE

CASE zero_divide_word
        move.l  #0x12345678,d0
        moveq   #0,d1
        LABEL   zero_divide_word_instruction
        divu.w  d1,d0
        DONE

CASE zero_divide_long
        move.l  #0x12345678,d0
        moveq   #0,d1
        LABEL   zero_divide_long_instruction
        divs.l  d1,d2:d0
        DONE

| ---- VBR ----

CASE trap_through_moved_vbr
        lea     moved_vectors,a0
        movec   a0,vbr
        trap    #1
        LABEL   trap_through_moved_vbr_return
        DONE

        LABEL   moved_trap_handler
        moveq   #33,d7
        DONE

| ---- RTE ----

CASE rte_format_0
        move.w  #0x0000,-(a7)           | format 0, vector offset 0
        pea     rte_target
        move.w  #0x0015,-(a7)           | user mode, X Z C
        rte

CASE rte_format_2
        pea     0x12345678              | instruction address
        move.w  #0x2018,-(a7)           | format 2, CHK
        pea     rte_target
        move.w  #0x2008,-(a7)           | supervisor, N
        rte

CASE rte_throwaway
        movec   msp,a0
        subq.l  #8,a0                   | master stack: a format 0 interrupt frame
        move.w  #0x0004,(a0)            | back to user mode, Z
        move.l  #rte_target,2(a0)
        move.w  #0x0064,6(a0)           | format 0, vector 25
        movec   a0,msp
        move.w  #0x1064,-(a7)           | interrupt stack: throwaway frame, format 1
        pea     rte_target
        move.w  #0x3700,-(a7)           | supervisor, master stack
        rte

CASE rte_format_error
        move.w  #0x4000,-(a7)           | format 4 does not exist on a 68020
        pea     rte_target
        move.w  #0x2000,-(a7)
        LABEL   rte_format_error_instruction
        rte

        LABEL   rte_target
        DONE

| ---- The M bit ----

CASE master_stack_switch
        move.w  #0x3700,sr              | M set: a7 becomes the master stack pointer
        move.l  a7,d0
        movec   isp,d1
        move.l  #0x00006800,d4
        movec   d4,msp                  | moves a7, since the master stack is active
        move.l  a7,d5
        movec   d0,msp
        move.l  #0x12345678,-(a7)
        move.w  #0x2700,sr              | M clear: back to the interrupt stack
        move.l  a7,d2
        movec   msp,d3
        DONE

CASE trap_on_master_stack
        move.w  #0x3700,sr
        trap    #0
        LABEL   trap_on_master_stack_return
        DONE

CASE user_trap_with_m_set
        move.w  #0x1000,sr              | user mode with M set
        trap    #0
        DONE

| A loop for the interrupt tests, which run under the execute loop.
        LABEL   spin
        bra.s   spin
        LABEL   interrupt_handler
        bra.s   interrupt_handler

| ---- Data ----

bounds_byte:    .byte   0x10, 0x20
        .balign 4
moved_vectors:  .skip   33*4
                .long   moved_trap_handler

        PROGRAM_END
