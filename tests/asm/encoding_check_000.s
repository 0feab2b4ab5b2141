| A few 68000 instructions with well-known encodings, including a forward branch and an
| absolute reference to a label so that linking at the origin is exercised.
        .text
start:  moveq   #1,%d0
        move.l  #0x12345678,%d1
        add.w   %d0,%d1
        bra.s   done
        nop
done:   lea     (start).l,%a0
        rts
