| Single instructions whose exact flag words the tests check; operands are set by the tests.
        .include "cases.i"
        PROGRAM_START

CASE add_l
        add.l   d1,d0
        DONE
CASE add_w
        add.w   d1,d0
        DONE
CASE add_b
        add.b   d1,d0
        DONE
CASE sub_w
        sub.w   d1,d0
        DONE
CASE sub_b
        sub.b   d1,d0
        DONE
CASE subq_w
        subq.w  #1,d0
        DONE
CASE cmp_l
        cmp.l   d1,d0
        DONE
CASE cmp_w
        cmp.w   d1,d0
        DONE
CASE cmpi_b_zero
        cmpi.b  #0,d0
        DONE
CASE neg_b
        neg.b   d0
        DONE
CASE neg_w
        neg.w   d0
        DONE
CASE neg_l
        neg.l   d0
        DONE
CASE addx_b
        addx.b  d1,d0
        DONE
CASE subx_b
        subx.b  d1,d0
        DONE
CASE move_b_immediate
        move.b  #0x80,d0
        DONE
CASE move_w_immediate
        move.w  #0x4884,d0
        DONE
CASE moveq_minus_one
        moveq   #-1,d0
        DONE
CASE moveq_one
        moveq   #1,d0
        DONE
CASE tst_b
        tst.b   d0
        DONE
CASE tst_l
        tst.l   d0
        DONE
CASE clr_w
        clr.w   d0
        DONE
CASE ext_l
        ext.l   d0
        DONE
CASE swap
        swap    d0
        DONE
CASE muls_w
        muls.w  d1,d0
        DONE
CASE andi_w
        andi.w  #7,d0
        DONE
CASE asr_l_5
        asr.l   #5,d0
        DONE
CASE asr_w_3
        asr.w   #3,d0
        DONE
CASE lsr_w_1
        lsr.w   #1,d0
        DONE
CASE lsr_b_4
        lsr.b   #4,d0
        DONE
CASE lsl_b_4
        lsl.b   #4,d0
        DONE
CASE lsl_l_2
        lsl.l   #2,d0
        DONE
CASE asl_l_2
        asl.l   #2,d0
        DONE
CASE asl_l_8
        asl.l   #8,d0
        DONE
CASE ror_l_3
        ror.l   #3,d0
        DONE
CASE btst_register_memory
        btst    d3,(a0)
        DONE
CASE bclr_3
        bclr    #3,d0
        DONE

        PROGRAM_END
