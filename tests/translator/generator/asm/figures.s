| The report's figures on a small 68EC020 program whose manifest (figures.manifest) gives every one,
| counted by hand from the addresses below. Pages 0x000000, 0x002000 and 0x006000 get a function;
| page 0x004000 does not.
        .text
        .org    0x0000
        .long   0x00410000              | reset stack pointer
        .long   start                   | reset PC

        .org    0x0400
start:                                  | 0x0400: the reset entry
        moveq   #3,%d7
spin:                                   | 0x0402: a loop of one instruction
        dbf     %d7,spin
        bsr.w   local                   | 0x0406: a call inside the page; returns to 0x040a
        jsr     (routine).l             | 0x040a: a call of page 0x002000; returns to 0x0410
        lea     handler(%pc),%a0        | 0x0410
        jsr     (%a0)                   | 0x0414: a computed call; returns to 0x0416
        moveq   #0,%d5
        move.w  #0x2700,%sr             | 0x0418: handed over in the tail form
after_sr:                               | 0x041c: reached only behind that hand-off
        beq.w   page_end
        jmp     (far_loop).l            | 0x0420: a jump to page 0x006000
local:                                  | 0x0426
        addq.l  #1,%d0
        rts
handler:                                | 0x042a: its first instruction is handed over, and goes on
        move.w  %sr,%d1
        rts

        .org    0x1ffc
page_end:                               | 0x1ffc
        moveq   #1,%d0
        moveq   #2,%d1                  | 0x1ffe: runs on into page 0x002000

        .org    0x2000
fallen:                                 | 0x2000: entered from page 0x000000's end
        addq.l  #1,%d1
        jmp     (far_loop).l            | 0x2002: a jump to page 0x006000
straight:                               | 0x2008: a task's body, handed over whole
        trap    #2
        rts                             | 0x200a: where the trap comes back
routine:                                | 0x200c: called from pages 0x000000 and 0x006000
        moveq   #7,%d2
        bsr.s   printer                 | 0x200e: prints the text behind the call
        .asciz  "Nu"                    | 0x2010: a return address whose bytes are text (they read as RTS),
                                        | handed over at once
        .even
        rts                             | 0x2014: where the printer comes back
printer:                                | 0x2016
        rts

        .org    0x6000
far_loop:                               | 0x6000: jumped to from two pages, and the loop's head
        moveq   #2,%d3
wait:                                   | 0x6002
        subq.w  #1,%d3
        bne.s   wait
        jsr     (routine).l             | 0x6006: returns to 0x600c
        moveq   #0,%d4
        jsr     (routine).l             | 0x600e: handed over (the manifest plans it); returns to 0x6014
        bra.s   far_loop
        trap    #3                      | 0x6016: nothing reaches it; only an at-once line makes it an entry
