| Sound CPU test program, linked at the sound ROM (0xC00000). It counts its starts, then runs the
| mode the test put in shared RAM byte 0 (the high byte of the word at 0x140000):
| 0 idle with interrupts masked, 1 the DUART's square-wave timer with its interrupt, 2 a clock
| check through the counter, 3 voice 0 of the ES5505 looping a 32-sample waveform.
        .equ    STARTS, 0x0400          | long: starts since the RAM was cleared
        .equ    LOOPS,  0x0404          | long: idle loop passes
        .equ    IRQS,   0x0408          | long: timer interrupts taken
        .equ    LATE,   0x040C          | word: counter value seen by the last interrupt handler
        .equ    TIME0,  0x0410          | word: counter before the delay loop (mode 2)
        .equ    TIME1,  0x0412          | word: counter after it
        .equ    DUART,  0x280000        | register r at DUART + 2r, low byte
        .equ    ES5505, 0x200000        | register r at ES5505 + 2r
        .equ    VECTOR, 0x40

        .text
        .long   0x10000                 | initial stack pointer
        .long   start

start:  addq.l  #1,(STARTS).w
        move.l  #timer_irq,(VECTOR*4).w
        lea     (DUART).l,%a0
        move.b  #VECTOR,0x19(%a0)       | interrupt vector (r12)
        moveq   #0,%d0
        move.b  (0x140000).l,%d0
        add.w   %d0,%d0
        move.w  modes(%pc,%d0.w),%d0
        jmp     modes(%pc,%d0.w)
modes:  .word   idle-modes, timer-modes, clock-modes, voice-modes

timer:  move.b  #0x03,0x0D(%a0)         | preset 1000 (r6, r7)
        move.b  #0xE8,0x0F(%a0)
        move.b  #0x08,0x0B(%a0)         | interrupt mask (r5): counter/timer
        move.b  #0x40,0x09(%a0)         | auxiliary control (r4): square wave at 4 MHz, starts
        move.w  #0x2000,%sr
idle:   addq.l  #1,(LOOPS).w
        bra.s   idle

clock:  move.b  #0xFF,0x0D(%a0)         | preset 65535 at 4 MHz, counter mode
        move.b  #0xFF,0x0F(%a0)
        tst.b   0x1D(%a0)               | start command (r14)
        movep.w 0x0D(%a0),%d0           | 16 cycles
        move.w  #99,%d1                 | 8 cycles
delay:  dbra    %d1,delay               | 99 x 10 + 14 cycles
        movep.w 0x0D(%a0),%d2
        move.w  %d0,(TIME0).w
        move.w  %d2,(TIME1).w
        bra.s   idle

voice:  lea     (ES5505).l,%a1
        move.w  #0x0000,0x1E(%a1)       | page 0: voice 0
        move.w  #0x0400,0x02(%a1)       | frequency: one sample a tick
        move.w  #0x0002,0x04(%a1)       | start: sample 0x100
        move.w  #0x0000,0x06(%a1)
        move.w  #0x0002,0x08(%a1)       | end: sample 0x120
        move.w  #0x4000,0x0A(%a1)
        move.w  #0xFFFF,0x0C(%a1)       | K2
        move.w  #0xFFFF,0x0E(%a1)       | K1
        move.w  #0xFF00,0x10(%a1)       | left volume
        move.w  #0xFF00,0x12(%a1)       | right volume
        move.w  #0x0002,0x14(%a1)       | position: the start
        move.w  #0x0000,0x16(%a1)
        move.w  #0x0C08,(%a1)           | forward loop, four low passes: the voice plays
        bra     idle

timer_irq:
        addq.l  #1,(IRQS).w
        movep.w 0x0D(%a0),%d7           | the counter restarted at the expiry
        move.w  %d7,(LATE).w
        tst.b   0x1F(%a0)               | stop command (r15): clears the interrupt
        rte
