| A small 68EC020 program for the generator's build test: a counting loop that calls a routine of
| another page and writes its results to work RAM.
        .text
        .org    0x0000
        .long   0x00410000              | reset stack pointer
        .long   start                   | reset PC

        .org    0x0400
start:
        lea     0x400100,%a0
        moveq   #99,%d1
loop:
        move.l  %d1,(%a0)+
        jsr     add_three
        dbf     %d1,loop
        bra.s   .

        .org    0x2000
add_three:
        addq.l  #3,%d0
        rts
