| The main program of the test cartridge (68EC020, linked at 0). It writes and reads back an EEPROM
| word through the pins, asks the sound program to play and releases the sound CPU, then lowers its
| interrupt mask and copies the input ports to RAM on every pass of its loop. The two frame
| interrupts are counted.
        .equ    COUNT_LEVEL2, 0x400000  | long
        .equ    COUNT_LEVEL3, 0x400004  | long
        .equ    BUTTONS,      0x400008  | long: the last read of 0x4A0000
        .equ    DIRECTIONS,   0x40000C  | long: the last read of 0x4A0004
        .equ    EEPROM_WORD,  0x400010  | word: EEPROM word 5 as read back
        .equ    LOOPS,        0x400014  | long: main loop passes
        .equ    IO,           0x4A0000
        .equ    PINS,         0x4A0013  | bit 4 chip select, bit 3 clock, bit 2 data in
        .equ    SOUND_COMMAND, 0xC00000 | shared RAM byte 0
        .equ    SOUND_RELEASE, 0xC80000

        .text
        .long   0x00410000              | initial stack pointer
        .long   start
        .org    26*4
        .long   level2                  | autovector 26
        .long   level3                  | autovector 27

        .org    0x100
start:  move.w  #0x130,%d0              | EWEN: start bit, 00, 11xxxx
        moveq   #9,%d1
        bsr     command
        bsr     deselect
        move.w  #0x145,%d0              | WRITE word 5: start bit, 01, 000101
        moveq   #9,%d1
        bsr     command
        move.w  #0x1234,%d0             | its data
        moveq   #16,%d1
        bsr     send_bits
        bsr     deselect
        move.w  #0x185,%d0              | READ word 5: start bit, 10, 000101
        moveq   #9,%d1
        bsr     command
        bsr     read_word
        move.w  %d0,(EEPROM_WORD).l
        bsr     deselect

        move.b  #1,(SOUND_COMMAND).l    | play
        move.l  #0,(SOUND_RELEASE).l
        move.w  #0x2000,%sr
loop:   move.l  (IO).l,(BUTTONS).l
        move.l  (IO+4).l,(DIRECTIONS).l
        addq.l  #1,(LOOPS).l
        bra.s   loop

level2: addq.l  #1,(COUNT_LEVEL2).l
        rte
level3: addq.l  #1,(COUNT_LEVEL3).l
        rte

| Selects the chip, then sends the low d1 bits of d0.
command:
        move.b  #0x10,(PINS).l
| Sends the low d1 bits of d0, high bit first: data in set with the clock low, taken on its rise.
send_bits:
        subq.w  #1,%d1
1:      btst    %d1,%d0
        sne     %d2
        andi.b  #0x04,%d2
        ori.b   #0x10,%d2
        move.b  %d2,(PINS).l
        ori.b   #0x08,%d2
        move.b  %d2,(PINS).l
        dbra    %d1,1b
        rts

| Clocks 16 bits out of the chip into d0, high bit first (data out is bit 0 at 0x4A0000).
read_word:
        moveq   #15,%d1
        moveq   #0,%d0
1:      move.b  #0x10,(PINS).l
        move.b  #0x18,(PINS).l
        move.b  (IO).l,%d2
        lsr.b   #1,%d2
        roxl.w  #1,%d0
        dbra    %d1,1b
        rts

deselect:
        move.b  #0,(PINS).l
        rts
