| The sound program of the test cartridge (68000, linked at the sound ROM, 0xC00000). The DUART's
| square-wave timer interrupts it every 7620 cycles (preset 1000 at 4 MHz, one interrupt per wave);
| each interrupt is counted and, once the main CPU has put a nonzero command in shared RAM, starts
| voice 0 of the ES5505 looping a 32-sample wave from sample 0x101 to 0x120, one sample a tick.
        .equ    STARTS,  0x0400         | long: starts since the RAM was cleared
        .equ    TICKS,   0x0404         | long: timer interrupts
        .equ    LOOPS,   0x0408         | long: idle loop passes
        .equ    PLAYING, 0x040C         | byte: voice 0 started
        .equ    COMMAND, 0x140000       | shared RAM byte 0, in the high byte
        .equ    ES5505,  0x200000       | register r at ES5505 + 2r
        .equ    DUART,   0x280000       | register r at DUART + 2r, low byte
        .equ    VECTOR,  0x40

        .text
        .long   0x10000                 | initial stack pointer
        .long   start

start:  addq.l  #1,(STARTS).w
        sf      (PLAYING).w
        move.l  #timer_irq,(VECTOR*4).w
        lea     (DUART).l,%a0
        move.b  #VECTOR,0x19(%a0)       | interrupt vector (r12)
        move.b  #0x03,0x0D(%a0)         | preset 1000 (r6, r7)
        move.b  #0xE8,0x0F(%a0)
        move.b  #0x08,0x0B(%a0)         | interrupt mask (r5): counter/timer
        move.b  #0x40,0x09(%a0)         | auxiliary control (r4): square wave at 4 MHz, starts
        move.w  #0x2000,%sr
idle:   addq.l  #1,(LOOPS).w
        bra.s   idle

timer_irq:
        addq.l  #1,(TICKS).w
        tst.b   (COMMAND).l
        beq.s   1f
        tas     (PLAYING).w
        bne.s   1f
        bsr.s   start_voice
1:      tst.b   0x1F(%a0)               | stop command (r15): clears the interrupt
        rte

start_voice:
        lea     (ES5505).l,%a1
        move.w  #0x0000,0x1E(%a1)       | page 0: voice 0 (r15)
        move.w  #0x0400,0x02(%a1)       | frequency (r1): one sample a tick
        move.w  #0x0002,0x04(%a1)       | start (r2, r3): sample 0x100
        move.w  #0x0000,0x06(%a1)
        move.w  #0x0002,0x08(%a1)       | end (r4, r5): sample 0x120
        move.w  #0x4000,0x0A(%a1)
        move.w  #0xFFFF,0x0C(%a1)       | K2 (r6)
        move.w  #0xFFFF,0x0E(%a1)       | K1 (r7)
        move.w  #0xFF00,0x10(%a1)       | left volume (r8)
        move.w  #0xFF00,0x12(%a1)       | right volume (r9)
        move.w  #0x0002,0x14(%a1)       | position (r10, r11): the start
        move.w  #0x0000,0x16(%a1)
        move.w  #0x0C08,(%a1)           | control (r0): forward loop, four low passes, output 0: plays
        rts
