| One instruction of each kind the 68020 added to the 68000's set. On the 68000 model every one of
| them must raise the illegal-instruction exception.
        .include "cases.i"
        PROGRAM_START

CASE bfextu
        bfextu  d1{#4:#8},d0
CASE bfins
        bfins   d0,(a0){#4:#8}
CASE cas
        cas.l   d1,d2,(a0)
CASE cas_word
        cas.w   d1,d2,(a0)
CASE cas2
        cas2.l  d1:d2,d3:d4,(a0):(a1)
CASE cmp2
        cmp2.l  (a0),d1
CASE chk2
        chk2.b  (a0),d1
CASE chk_long
        chk.l   d1,d0
CASE mulu_long
        mulu.l  d1,d0
CASE divs_long
        divs.l  d1,d2:d0
CASE pack
        pack    d0,d1,#0
CASE unpk
        unpk    d0,d1,#0
CASE extb
        extb.l  d0
CASE link_long
        link.l  a6,#-8
CASE rtd
        rtd     #4
CASE trapt
        trapt
CASE trapeq_word
        trapeq.w #1
CASE moves
        moves.l (a0),d0
CASE bkpt
        bkpt    #0
CASE movec
        movec   vbr,d0

        PROGRAM_END
