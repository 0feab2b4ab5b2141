| One instruction of each extension-word shape, for walking with the decoder (68020).
        .text
start:  moveq   #1,%d0
        move.l  #0x12345678,(%a0)+
        move.w  (4,%a0,%d1.w*2),(0x1234).l
        movea.l (0x10000,%a1,%d2.l*4),%a2
        move.l  ([0x10,%a0],%d1.l*4,0x20),%d0
        move.l  ([0x12345,%a0,%d1.w],0x10000),%d0
        addi.l  #1,(0x12,%a3)
        cmpi.w  #5,(0x12,%pc)
        btst    #3,(%a0)
        bset    %d0,(0x1234).w
        movem.l %d0-%d7/%a0-%a6,-(%a7)
        movem.w (0x10,%a5),%d0-%d3
        lea     (0x100,%pc),%a0
        pea     (0x12345678).l
        link.w  %a6,#-8
        link.l  %a5,#-0x10000
        bra.w   start
        bsr.l   start
        bne.s   start
        dbf     %d3,start
        trapne.w #16
        trapeq.l #65536
        trapt
        mulu.l  %d1,%d2:%d3
        divs.l  #7,%d4:%d5
        bfextu  0x10(%a0){%d1:#8},%d2
        cas.l   %d0,%d1,(%a0)
        cas2.l  %d0:%d1,%d2:%d3,(%a0):(%a1)
        chk2.l  (0x20,%a0),%d3
        pack    -(%a0),-(%a1),#0x1234
        rtd     #8
        movec   %vbr,%d0
        stop    #0x2000
        andi.w  #0x0700,%sr
        ori.b   #4,%ccr
        movep.l 8(%a0),%d0
        divu.w  #3,%d0
        rts
end:
