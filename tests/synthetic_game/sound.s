| Sound program of the synthetic game (68000, linked at the sound ROM, 0xC00000). A DUART timer
| interrupt at 120 Hz runs a small sequencer over five ES5505 voices: a saw bass, a square lead, a
| sine arpeggio, a noise drum whose end interrupt the main loop polls, and the sound effects the main
| CPU asks for through shared RAM (a coin blip and a shot).

        .equ    ES5505,         0x200000        | register r at ES5505 + 2r
        .equ    DUART,          0x280000        | register r at DUART + 2r + 1
        .equ    EVOL,           0x340000
        .equ    SHARED,         0x140000        | the main CPU's byte i is the high byte at SHARED + 2i
        .equ    VECTOR,         0x40

| ES5505 register offsets
        .equ    CONTROL,        0x00
        .equ    FREQ,           0x02
        .equ    START_HI,       0x04
        .equ    START_LO,       0x06
        .equ    END_HI,         0x08
        .equ    END_LO,         0x0A
        .equ    K2,             0x0C
        .equ    K1,             0x0E
        .equ    LEFT,           0x10
        .equ    RIGHT,          0x12
        .equ    POS_HI,         0x14
        .equ    POS_LO,         0x16
        .equ    IRQ_VECTOR,     0x1C
        .equ    PAGE,           0x1E

        .equ    LOOPING,        0x0C08          | four low passes, forward loop, running
        .equ    ONE_SHOT,       0x0C00
        .equ    ONE_SHOT_IRQ,   0x0C20
        .equ    STOPPED,        0x0C01

        .equ    BASS,           0
        .equ    LEAD,           1
        .equ    ARPEGGIO,       2
        .equ    DRUM,           3
        .equ    BLIP,           4
        .equ    SHOT,           5

| Variables in sound RAM.
        .equ    TICKS,          0x0400          | long
        .equ    STEP,           0x0404          | word: sequencer step 0-31
        .equ    STEP_WAIT,      0x0406          | word: ticks to the next step
        .equ    READ_INDEX,     0x0408          | byte: commands taken from the queue
        .equ    BEAT,           0x0409          | byte: heartbeat for the main CPU
        .equ    BASS_VOLUME,    0x040A          | word
        .equ    LEAD_VOLUME,    0x040C          | word
        .equ    BLIP_TICKS,     0x040E          | word
        .equ    BLIP_FREQ,      0x0410          | word
        .equ    DRUM_ENDS,      0x0414          | long: drum end interrupts seen
        .equ    LOOPS,          0x0418          | long

        .text
        .long   0x10000                         | initial stack pointer
        .long   start

start:  move.w  #0x2700,%sr
        move.l  #timer_irq,(VECTOR*4).w
        lea     (0x400).w,%a0
        moveq   #0x20/4-1,%d0
1:      clr.l   (%a0)+
        dbra    %d0,1b
        move.w  #1,(STEP_WAIT).w

        lea     (EVOL).l,%a1                    | channels 2 and 3 (the speakers) on, full level
        move.w  #0x0600,(%a1)
        move.w  #0x3F00,2(%a1)
        move.w  #0x0700,(%a1)
        move.w  #0x3F00,2(%a1)

        lea     (ES5505).l,%a0
        lea     voice_setup(%pc),%a1
        moveq   #0,%d0
2:      move.w  %d0,PAGE(%a0)
        move.w  (%a1)+,START_HI(%a0)
        move.w  (%a1)+,START_LO(%a0)
        move.w  (%a1)+,END_HI(%a0)
        move.w  (%a1)+,END_LO(%a0)
        move.w  -8(%a1),POS_HI(%a0)
        move.w  -6(%a1),POS_LO(%a0)
        move.w  #0xFFFF,K1(%a0)
        move.w  #0xFFFF,K2(%a0)
        move.w  (%a1)+,FREQ(%a0)
        clr.w   LEFT(%a0)
        clr.w   RIGHT(%a0)
        move.w  (%a1)+,CONTROL(%a0)
        addq.w  #1,%d0
        cmp.w   #6,%d0
        blt.s   2b

        lea     (DUART).l,%a0
        move.b  #VECTOR,0x19(%a0)               | interrupt vector
        move.b  #0x41,0x0D(%a0)                 | preset 16667: a full square wave at 120 Hz
        move.b  #0x1B,0x0F(%a0)
        move.b  #0x08,0x0B(%a0)                 | interrupt on the counter/timer
        move.b  #0x40,0x09(%a0)                 | square-wave timer at 4 MHz: starts
        move.w  #0x2000,%sr

| The drum voice latches its end into the chip's interrupt vector; reading it frees the latch.
main:   addq.l  #1,(LOOPS).w
        move.w  (ES5505+IRQ_VECTOR).l,%d0
        btst    #7,%d0
        bne.s   main
        addq.l  #1,(DRUM_ENDS).w
        bra.s   main

| Per voice: start (hi, lo), end (hi, lo) in sample words << 11 as the registers take them, the
| frequency and the control word.
voice_setup:
        .word   0x0024, 0x0000, 0x0026, 0x0000, 576, LOOPING          | bass: saw at 0x1200
        .word   0x0022, 0x0000, 0x0024, 0x0000, 2304, LOOPING         | lead: square at 0x1100
        .word   0x0020, 0x0000, 0x0022, 0x0000, 2304, LOOPING         | arpeggio: sine at 0x1000
        .word   0x0040, 0x0000, 0x00BF, 0xFE00, 0x0400, STOPPED       | drum: noise 0x2000-0x5FFF
        .word   0x0020, 0x0000, 0x0022, 0x0000, 4608, LOOPING         | blip: sine
        .word   0x00C0, 0x0000, 0x00DF, 0xFE00, 0x0600, STOPPED       | shot: noise 0x6000-0x6FFF

timer_irq:
        movem.l %d0-%d3/%a0-%a2,-(%sp)
        lea     (ES5505).l,%a0
        addq.l  #1,(TICKS).w
        addq.b  #1,(BEAT).w
        move.b  (BEAT).w,(SHARED+2).l
        bsr     commands
        subq.w  #1,(STEP_WAIT).w
        bgt.s   1f
        move.w  #10,(STEP_WAIT).w
        bsr     next_step
1:      bsr     envelopes
        tst.b   (DUART+0x1F).l                  | stop command: clears the interrupt
        movem.l (%sp)+,%d0-%d3/%a0-%a2
        rte

| Takes every command the main CPU has queued since the last tick.
commands:
        lea     (SHARED).l,%a1
1:      move.b  (%a1),%d0                       | the main CPU's write index
        move.b  (READ_INDEX).w,%d1
        cmp.b   %d0,%d1
        beq.s   9f
        moveq   #0,%d2
        move.b  %d1,%d2
        and.w   #15,%d2
        add.w   %d2,%d2
        move.b  4(%a1,%d2.w),%d3                | queue byte 2 + index
        addq.b  #1,%d1
        move.b  %d1,(READ_INDEX).w
        cmp.b   #2,%d3
        beq.s   2f
        move.w  #12,(BLIP_TICKS).w              | coin and start: a falling blip
        move.w  #6000,(BLIP_FREQ).w
        bra.s   1b
2:      move.w  #SHOT,PAGE(%a0)
        move.w  #0x00C0,POS_HI(%a0)
        clr.w   POS_LO(%a0)
        move.w  #0xD000,LEFT(%a0)
        move.w  #0xD000,RIGHT(%a0)
        move.w  #ONE_SHOT,CONTROL(%a0)
        bra.s   1b
9:      rts

next_step:
        move.w  (STEP).w,%d0
        addq.w  #1,%d0
        and.w   #31,%d0
        move.w  %d0,(STEP).w
        lea     bass_line(%pc),%a1
        moveq   #0,%d1
        move.b  (%a1,%d0.w),%d1
        beq.s   1f
        moveq   #BASS,%d2
        bsr     set_note
        move.w  #0xE4,(BASS_VOLUME).w
1:      lea     melody(%pc),%a1
        moveq   #0,%d1
        move.b  (%a1,%d0.w),%d1
        beq.s   2f
        moveq   #LEAD,%d2
        bsr     set_note
        move.w  #0xDC,(LEAD_VOLUME).w
2:      move.w  %d0,%d1
        and.w   #7,%d1
        bne.s   3f
        move.w  #DRUM,PAGE(%a0)                 | drum on every eighth step
        move.w  #0x0040,POS_HI(%a0)
        clr.w   POS_LO(%a0)
        move.w  #0xE000,LEFT(%a0)
        move.w  #0xE000,RIGHT(%a0)
        move.w  #ONE_SHOT_IRQ,CONTROL(%a0)
3:      rts

| Note d1 (1 = C2 ... 49 = C6) on voice d2.
set_note:
        move.w  %d2,PAGE(%a0)
        lea     notes-2(%pc),%a2
        add.w   %d1,%d1
        move.w  (%a2,%d1.w),FREQ(%a0)
        rts

| Every tick: the bass and lead fade, the arpeggio steps through the chord, the blip falls.
envelopes:
        move.w  #BASS,PAGE(%a0)
        move.w  (BASS_VOLUME).w,%d0
        bsr     fade
        move.w  %d0,(BASS_VOLUME).w
        move.w  #LEAD,PAGE(%a0)
        move.w  (LEAD_VOLUME).w,%d0
        bsr     fade
        move.w  %d0,(LEAD_VOLUME).w
        sub.w   #0x1000,RIGHT(%a0)              | the lead sits to the left

        move.w  #ARPEGGIO,PAGE(%a0)
        move.l  (TICKS).l,%d0
        and.w   #3,%d0
        move.w  (STEP).w,%d1
        and.w   #16,%d1                         | the chord changes every 16 steps
        lsr.w   #2,%d1
        add.w   %d1,%d0
        lea     chords(%pc),%a1
        moveq   #0,%d1
        move.b  (%a1,%d0.w),%d1
        lea     notes-2(%pc),%a2
        add.w   %d1,%d1
        move.w  (%a2,%d1.w),FREQ(%a0)
        move.w  #0xB800,LEFT(%a0)
        move.w  #0xC800,RIGHT(%a0)

        move.w  #BLIP,PAGE(%a0)
        move.w  (BLIP_TICKS).w,%d0
        beq.s   1f
        subq.w  #1,(BLIP_TICKS).w
        sub.w   #300,(BLIP_FREQ).w
        move.w  (BLIP_FREQ).w,FREQ(%a0)
        move.w  #0xD800,%d0
1:      move.w  %d0,LEFT(%a0)
        move.w  %d0,RIGHT(%a0)
        rts

| Volume d0 down by 2 to a floor of 0xA0, to both sides of the current voice.
fade:   cmp.w   #0xA0,%d0
        bls.s   1f
        subq.w  #2,%d0
1:      move.w  %d0,%d1
        lsl.w   #8,%d1
        move.w  %d1,LEFT(%a0)
        move.w  %d1,RIGHT(%a0)
        rts

| Equal-tempered notes C2 to C6 as frequency register values for a 256-sample loop at 32 voices.
notes:  .word   576, 610, 646, 684, 726, 768, 814, 862, 914, 968, 1026, 1088
        .word   1152, 1220, 1292, 1370, 1452, 1538, 1628, 1726, 1828, 1938, 2052, 2174
        .word   2304, 2440, 2586, 2740, 2902, 3076, 3258, 3452, 3658, 3876, 4106, 4350
        .word   4608, 4882, 5172, 5480, 5806, 6152, 6518, 6904, 7316, 7750, 8212, 8700
        .word   9218

| 32 steps each; 0 is a rest, otherwise a note number.
bass_line:
        .byte   1, 0, 1, 0, 13, 0, 1, 0, 4, 0, 4, 0, 16, 0, 4, 0
        .byte   9, 0, 9, 0, 21, 0, 9, 0, 8, 0, 8, 0, 20, 0, 11, 0
melody: .byte   25, 0, 0, 28, 0, 32, 0, 0, 35, 0, 32, 0, 28, 0, 0, 0
        .byte   33, 0, 0, 32, 0, 28, 0, 27, 25, 0, 0, 0, 23, 0, 25, 0
| Two chords of four notes: C minor, then A flat major.
chords: .byte   25, 28, 32, 37, 21, 25, 28, 33
        .even
