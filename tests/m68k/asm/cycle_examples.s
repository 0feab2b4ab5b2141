| Instructions and short sequences whose 68EC020 cycle counts are known. The test sets the
| registers and flags of each case. Branches, jumps and calls lead to a DONE: halt, or the one at
| label 9 right behind a case whose short branch cannot reach halt.
        .include "cases.i"
        PROGRAM_START

        LABEL   halt
        DONE

| ---- Register and immediate forms ----
CASE moveq
        moveq   #5,d0
        DONE
CASE addq_w_register
        addq.w  #3,d0
        DONE
CASE move_b_register
        move.b  d1,d0
        DONE
CASE add_l_register
        add.l   d1,d0
        DONE
CASE andi_b_register
        andi.b  #0x3f,d0
        DONE
CASE addi_b_register
        addi.b  #1,d0
        DONE
CASE addi_w_register
        addi.w  #0x14,d0
        DONE
CASE subi_w_register
        subi.w  #0x14,d0
        DONE
CASE cmpi_b_register
        cmpi.b  #3,d0
        DONE
CASE cmpi_w_register
        cmpi.w  #0x8c,d0
        DONE
CASE tst_w_register
        tst.w   d0
        DONE
CASE move_w_immediate
        move.w  #0x4884,d0
        DONE
CASE move_l_immediate
        move.l  #0x12345678,d0
        DONE
CASE ext_w
        ext.w   d0
        DONE
CASE adda_w
        adda.w  d7,a0
        DONE
CASE addq_w_a7
        addq.w  #2,a7
        DONE
CASE addq_l_a7
        addq.l  #2,a7
        DONE
CASE suba_l
        suba.l  a1,a1
        DONE
CASE cmpa_l
        cmpa.l  a3,a0
        DONE

| ---- Address loads ----
CASE lea_absolute
        lea     (0x00040000).l,a0
        DONE
CASE movea_l_immediate
        movea.l #0x00040000,a0
        DONE
CASE lea_displacement
        lea     (64,a4),a4
        DONE
CASE lea_pc_displacement
        lea     (halt,pc),a0
        DONE
CASE lea_brief_scaled_index
        lea     (0,a0,d1.w*4),a0
        DONE

| ---- Moves to and from memory ----
CASE move_l_to_postincrement
        move.l  d0,(a0)+
        DONE
CASE move_w_to_postincrement
        move.w  d0,(a0)+
        DONE
CASE move_w_to_indirect
        move.w  d0,(a0)
        DONE
CASE move_l_to_indirect
        move.l  d0,(a0)
        DONE
CASE move_l_to_displacement
        move.l  d0,(16,a0)
        DONE
CASE move_w_to_displacement
        move.w  d0,(16,a0)
        DONE
CASE move_l_address_register_to_displacement
        move.l  a3,(100,a5)
        DONE
CASE move_l_to_predecrement
        move.l  d0,-(a7)
        DONE
CASE move_b_from_displacement
        move.b  (16,a0),d0
        DONE
CASE move_w_from_displacement
        move.w  (16,a0),d0
        DONE
CASE move_l_from_displacement
        move.l  (16,a0),d0
        DONE
CASE movea_l_from_postincrement
        movea.l (a7)+,a0
        DONE
CASE move_b_immediate_to_displacement
        move.b  #1,(16,a0)
        DONE
CASE move_w_immediate_to_displacement
        move.w  #1,(16,a0)
        DONE
CASE move_w_immediate_to_predecrement
        move.w  #1,-(a7)
        DONE
CASE move_l_immediate_to_displacement
        move.l  #0x00026f28,(4,a4)
        DONE
CASE move_l_immediate_to_indirect
        move.l  #0x00027e88,(a4)
        DONE
CASE move_w_displacement_to_displacement
        move.w  (16,a0),(142,a4)
        DONE
CASE move_w_brief_scaled_index_to_displacement
        move.w  (0,a0,d0.w*2),(142,a4)
        DONE

| ---- Read-modify-write, tests and compares in memory ----
CASE clr_b_displacement
        clr.b   (16,a0)
        DONE
CASE clr_w_displacement
        clr.w   (16,a0)
        DONE
CASE clr_l_displacement
        clr.l   (16,a0)
        DONE
CASE clr_w_absolute
        clr.w   (0x00040010).l
        DONE
CASE clr_w_postincrement
        clr.w   (a0)+
        DONE
CASE andi_b_absolute
        andi.b  #0xf7,(0x00040010).l
        DONE
CASE tst_b_displacement
        tst.b   (16,a0)
        DONE
CASE tst_w_displacement
        tst.w   (28,a4)
        DONE
CASE tst_l_displacement
        tst.l   (16,a0)
        DONE
CASE cmpi_b_displacement
        cmpi.b  #1,(16,a0)
        DONE
CASE cmpi_w_displacement
        cmpi.w  #1,(16,a0)
        DONE
CASE cmpi_l_displacement
        cmpi.l  #0x000c0166,(48,a4)
        DONE
CASE sub_l_from_displacement
        sub.l   (16,a0),d0
        DONE
CASE add_l_from_displacement
        add.l   (16,a0),d0
        DONE
CASE addq_w_displacement
        addq.w  #1,(16,a0)
        DONE
CASE addq_b_displacement
        addq.b  #1,(207,a4)
        DONE
CASE subq_b_displacement
        subq.b  #1,(201,a4)
        DONE
CASE subq_w_displacement
        subq.w  #1,(16,a0)
        DONE
CASE addi_w_displacement
        addi.w  #0x100,(16,a0)
        DONE
CASE add_l_to_displacement
        add.l   d0,(4,a4)
        DONE
CASE subi_l_displacement
        subi.l  #0x100,(16,a0)
        DONE
CASE btst_register_displacement
        btst    d3,(16,a0)
        DONE
CASE btst_immediate_displacement
        btst    #2,(16,a4)
        DONE
CASE bset_immediate_displacement
        bset    #2,(16,a4)
        DONE
CASE bclr_immediate_displacement
        bclr    #2,(16,a4)
        DONE
CASE smi_displacement
        smi     (16,a4)
        DONE
CASE st_displacement
        st      (16,a4)
        DONE
CASE sf_displacement
        sf      (16,a4)
        DONE

| ---- Shifts, rotates, multiply, divide ----
CASE asr_l_1
        asr.l   #1,d0
        DONE
CASE asr_l_6
        asr.l   #6,d0
        DONE
CASE asr_l_8
        asr.l   #8,d0
        DONE
CASE asl_l_8
        asl.l   #8,d0
        DONE
CASE ror_l_3
        ror.l   #3,d0
        DONE
CASE muls_w_register
        muls.w  d1,d0
        DONE
CASE mulu_w_register
        mulu.w  d1,d0
        DONE
CASE muls_w_immediate
        muls.w  #-168,d0
        DONE
CASE muls_w_displacement
        muls.w  (16,a4),d0
        DONE
CASE divu_w_register
        divu.w  d1,d0
        DONE
CASE divs_w_register
        divs.w  d1,d0
        DONE

| ---- MOVEM ----
CASE movem_l_pop_5
        movem.l (a7)+,d0-d4
        DONE
CASE movem_l_pop_15
        movem.l (a7)+,d0-d7/a0-a6
        DONE
CASE movem_l_pop_7
        movem.l (a7)+,d0-d3/d6/d7/a0
        DONE
CASE movem_l_pop_2
        movem.l (a7)+,d7/a1
        DONE
CASE movem_l_push_4
        movem.l d0-d3,-(a7)
        DONE
CASE movem_l_push_10
        movem.l d0-d6/a0-a2,-(a7)
        DONE
CASE movem_l_push_15
        movem.l d0-d7/a0-a6,-(a7)
        DONE
CASE movem_l_push_7
        movem.l d0-d3/d6/d7/a0,-(a7)
        DONE
CASE movem_l_push_2
        movem.l d7/a1,-(a7)
        DONE
CASE movem_l_load_displacement_2
        movem.l (8,a4),d0/d1
        DONE
CASE movem_l_load_displacement_3
        movem.l (8,a4),d0-d2
        DONE
CASE movem_l_store_displacement_3
        movem.l d0-d2,(4,a0)
        DONE

| ---- PC-relative indexed operands: brief (8-bit) and full (16-bit base displacement) formats ----
CASE move_b_pc_brief_to_displacement
        move.b  (near_table,pc,d0.w),(16,a0)
        DONE
CASE add_l_pc_brief
        add.l   (near_table,pc,d0.w*4),d3
        DONE
CASE move_l_pc_brief_to_indirect
        move.l  (near_table,pc,d3.w*4),(a0)
        DONE
CASE movea_l_pc_brief
        movea.l (near_table,pc,d0.w*4),a0
        DONE
CASE pea_pc_brief
        pea     (near_table,pc,d0.w)
        DONE
CASE move_l_pc_full_to_displacement
        move.l  (far_table,pc,d0.w*4),(16,a0)
        DONE
CASE movea_l_pc_full
        movea.l (far_table,pc,d0.w*4),a0
        DONE
CASE move_b_pc_full
        move.b  (far_table,pc,d0.w),d0
        DONE
CASE move_w_pc_full_to_predecrement
        move.w  (far_table,pc,d2.w*2),-(a7)
        DONE
CASE move_w_pc_full
        move.w  (far_table,pc,d4.w*2),d4
        DONE
CASE add_w_pc_full
        add.w   (far_table,pc,d2.w*2),d3
        DONE
CASE lea_pc_full
        lea     (far_table,pc,d6.w*2),a0
        DONE
CASE move_l_pc_full_to_indirect
        move.l  (far_table,pc,d7.w*4),(a1)
        DONE
CASE pea_pc_full
        pea     (far_table,pc,d0.w)
        DONE
CASE pea_long_constant
        pea     (0x00028086.l,zpc)
        DONE
near_table:     .long   0, 0, 0, 0

| ---- Control flow ----
CASE jmp_indirect
        jmp     (a0)
CASE jmp_absolute
        jmp     (halt).l
CASE jsr_absolute
        jsr     (halt).l
CASE jsr_pc
        jsr     (halt,pc)
CASE jsr_indirect
        jsr     (a0)
CASE jsr_pc_index
        jsr     (9f,pc,d0.w)
        DONE
9:      DONE
CASE bsr_s
        bsr.s   9f
        DONE                            | a zero displacement would mean a word branch
9:      DONE
CASE bsr_w
        bsr.w   halt
CASE bsr_l
        bsr.l   halt
CASE bra_s
        bra.s   9f
        DONE
9:      DONE
CASE bra_w
        bra.w   halt
CASE bra_l
        bra.l   halt
CASE rts
        rts
CASE beq_s
        beq.s   9f
        DONE
9:      DONE
CASE beq_w
        beq.w   halt
        DONE
CASE beq_l
        beq.l   halt
        DONE
CASE dbra
        dbra    d1,halt
        DONE
CASE dbeq
        dbeq    d1,halt
        DONE
CASE reset
        reset
        DONE

| ---- Sequences ----
CASE seq_moveq_moveq_lea
        moveq   #0,d0
        moveq   #5,d1
        lea     (100,a5),a0
        DONE
CASE seq_store_loop
1:      move.l  d0,(a0)+
        dbra    d1,1b
        DONE
CASE seq_word_store_loop
1:      move.w  d0,(a0)+
        dbf     d1,1b
        DONE
CASE seq_delay_loop
        subq.l  #1,d0
        bne.s   9f
        DONE
9:      DONE
CASE seq_moveq_tst_beq
        moveq   #0,d0
        tst.b   (0x00040010).l
        beq.s   9f
        DONE
9:      DONE
CASE seq_ror_addi
        ror.l   #7,d0
        addi.l  #0x12345,d0
        DONE
CASE seq_tst_bne_w
        tst.b   (16,a0)
        bne.w   halt
        DONE
CASE seq_tst_bne_s
        tst.b   (16,a0)
        bne.s   9f
        DONE
9:      DONE
CASE seq_cmpi_bge_s
        cmpi.l  #0x100,(16,a0)
        bge.s   9f
        DONE
9:      DONE
CASE seq_subq_bra_w
        subq.w  #1,(16,a0)
        bra.w   halt
CASE seq_muls_asr_asr
        muls.w  d2,d0
        asr.l   #6,d0
        asr.l   #8,d0
        DONE
CASE seq_ror_move
        ror.l   #3,d1
        move.l  d1,d4
        DONE
CASE seq_movem_jsr
        movem.l (a7)+,d0-d4
        jsr     (halt).l
CASE seq_cmpa_bcc
        cmpa.l  a3,a0
        bcc.s   9f
        DONE
9:      DONE
CASE seq_btst_beq
        btst    #2,(16,a4)
        beq.s   9f
        DONE
9:      DONE
CASE seq_tst_l_bne_w
        tst.l   (12,a4)
        bne.w   halt
        DONE
CASE seq_tst_l_bne_s
        tst.l   (12,a4)
        bne.s   9f
        DONE
9:      DONE
CASE seq_addi_cmpi_bhi_w
        addi.w  #1,d0
        cmpi.w  #10,d0
        bhi.w   halt
        DONE
CASE seq_tst_w_bmi
        tst.w   (a4)
        bmi.s   9f
        DONE
9:      DONE
CASE seq_movem_suba
        movem.l (a7)+,d0-d3/d6/d7/a0
        suba.l  a1,a1
        DONE
CASE seq_store_compare_loop
        move.l  d0,(a0)+
        cmpa.l  a1,a0
        bcs.s   9f
        DONE
9:      DONE
CASE seq_column_loop
1:      cmpa.l  a3,a0
        bcc.s   9f
        move.w  d0,(a0)
        move.w  d1,(-2,a0)
        lea     (128,a0),a0
        dbra    d2,1b
        DONE
9:      DONE
CASE seq_band_fill
1:      move.l  d0,(a0)
        move.l  d0,(128,a0)
        adda.w  d7,a0
        dbra    d2,1b
        DONE
CASE seq_two_row_loop
1:      move.w  d0,(a0)
        move.w  d0,(272,a0)
        lea     (32,a0),a0
        dbf     d7,1b
        DONE
CASE seq_clearing_loop
1:      move.w  d0,(a0)
        lea     (64,a0),a0
        dbf     d7,1b
        DONE
CASE seq_record_step_loop
1:      lea     (32,a4),a4
        dbf     d7,1b
        DONE
CASE seq_search_loop
1:      tst.w   (a0)
        bmi.s   9f
        lea     (64,a0),a0
        dbf     d4,1b
        DONE
9:      DONE
| The object runner: sixteen 64-byte records, each skipped while its first word is negative.
CASE seq_runner
        tst.b   (-100,a5)
        bpl.s   2f
        rts
2:      lea     (-12220,a5),a4
        tst.w   (a4)
        bmi.s   1f
        jsr     ([a4])
        .rept   15
1:      lea     (64,a4),a4
        tst.w   (a4)
        bmi.s   1f
        jsr     ([a4])
        .endr
1:      lea     (64,a4),a4
        rts

| ---- Extension-word costs ----
CASE rotate_by_register
        ror.l   d1,d0
        DONE
CASE rotate_left_by_register
        rol.w   d1,d0
        DONE
CASE rotate_extend_by_register
        roxl.l  d1,d0
        DONE
CASE rotate_1
        rol.l   #1,d0
        DONE
CASE rotate_8
        rol.l   #8,d0
        DONE
CASE rotate_extend_1
        roxr.w  #1,d0
        DONE
CASE rotate_extend_8
        roxr.w  #8,d0
        DONE
CASE shift_by_register
        lsl.l   d1,d0
        DONE
CASE arithmetic_shift_by_register
        asr.w   d1,d0
        DONE
CASE cas_long
        cas.l   d1,d2,(a0)
        DONE
CASE lea_brief
        lea     (0,a0,d0.l),a1
        DONE
CASE lea_full_no_displacement
        lea     (za0,d0.l),a1           | base suppressed: full format, null base displacement
        DONE
CASE lea_full_word
        lea     (0x1000,a0,d0.l),a1
        DONE
CASE lea_full_long
        lea     (0x12345,a0,d0.l),a1
        DONE
CASE lea_indirect
        lea     ([a0,d0.l]),a1
        DONE
CASE lea_indirect_word_outer
        lea     ([a0,d0.l],0x1000),a1
        DONE
CASE lea_indirect_long_outer
        lea     ([a0,d0.l],0x12345),a1
        DONE
CASE lea_word_indirect
        lea     ([0x1000,a0,d0.l]),a1
        DONE
CASE lea_word_indirect_word_outer
        lea     ([0x1000,a0,d0.l],0x1000),a1
        DONE
CASE lea_word_indirect_long_outer
        lea     ([0x1000,a0,d0.l],0x12345),a1
        DONE
CASE lea_long_indirect
        lea     ([0x12345,a0,d0.l]),a1
        DONE
CASE lea_long_indirect_word_outer
        lea     ([0x12345,a0,d0.l],0x1000),a1
        DONE
CASE lea_long_indirect_long_outer
        lea     ([0x12345,a0,d0.l],0x12345),a1
        DONE
CASE lea_postindexed
        lea     ([a0],d0.l),a1
        DONE
CASE lea_postindexed_word_outer
        lea     ([a0],d0.l,0x1000),a1
        DONE
CASE lea_postindexed_long_outer
        lea     ([a0],d0.l,0x12345),a1
        DONE

        .skip   256                     | puts far_table out of reach of an 8-bit displacement
far_table:      .long   0, 0, 0, 0

        PROGRAM_END
