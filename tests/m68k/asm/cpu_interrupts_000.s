| Interrupts under the execute loop (68000): vectors, an idle loop, handlers that count, STOP.
        .text
        .long   0x8000          | reset: supervisor stack
        .long   start           | reset: program counter
        .org    0x60
        .long   spurious        | 24 spurious interrupt
        .long   0, 0            | 25, 26
        .long   level3          | 27 level 3 autovector
        .long   0, 0, 0         | 28-30
        .long   level7          | 31 level 7 autovector
        .org    0x100
        .long   device          | 64 first user vector
        .org    0x400
start:  move.w  #0x2000,%sr     | supervisor, mask 0
loop:   addq.l  #1,%d0
        bra.s   loop
level3: addq.l  #1,%d1
        rte
level7: addq.l  #1,%d2
        rte
spurious:
        addq.l  #1,%d3
        rte
device: addq.l  #1,%d4
        rte
sleep:  stop    #0x2000
after:  bra.s   after
