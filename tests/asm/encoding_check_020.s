| 68020-only encodings: EXTB, long multiply, scaled index, bit field; linked at 0x1000.
        .text
start:  extb.l  %d0
        muls.l  %d1,%d2
        move.l  (4,%a0,%d1.l*4),%d3
        bfextu  %d4{#8:#16},%d5
        jmp     (start).l
