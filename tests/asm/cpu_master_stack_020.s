| 68020 interrupt taken in master state: a frame on the master stack, a throwaway frame on the
| interrupt stack, and RTE unwinding both.
        .text
        .long   0x8000          | reset: interrupt stack
        .long   start
        .org    0x6c
        .long   level3          | 27 level 3 autovector
        .org    0x400
start:  move.l  #0x6000,%d7
        movec   %d7,%msp
        move.w  #0x3000,%sr     | supervisor, master, mask 0
loop:   addq.l  #1,%d0
        bra.s   loop
level3: addq.l  #1,%d1
        rte
