| Main program of the synthetic game (68EC020, linked at 0): a small game that keeps the whole
| board busy the way a real one does. Frame interrupts (level 2 scrolls, level 3 animates line RAM),
| a main loop that waits for the frame, reads the controls, moves 48 objects, builds the sprite list,
| keeps scores in BCD, prints them on the text layer where the score gadgets look for them, talks to
| the sound CPU through shared RAM and keeps the high score and a boot count in the EEPROM.
|
| The screen runs flipped: with the picture shown turned by 90 degrees, text row r is the r-th cell
| from the left and text column c the (39 - c)-th cell from the top.

        .equ    RAM,            0x400000
        .equ    STACK_TOP,      0x420000
        .equ    PALETTE,        0x440000
        .equ    INPUTS,         0x4A0000        | byte 0: coins/test/EEPROM out, word 2: buttons, word 6: directions
        .equ    EEPROM_PINS,    0x4A0013
        .equ    SPRITES,        0x600000
        .equ    PLAYFIELDS,     0x610000
        .equ    TEXT,           0x61C000
        .equ    CHARS,          0x61E000
        .equ    LINES,          0x620000
        .equ    VIDEO_REGS,     0x660000
        .equ    SHARED,         0xC00000
        .equ    SOUND_RUN,      0xC80000

| Data the game builder puts into the program ROM.
        .equ    ROM_PALETTE,    0x40000         | 8192 longs
        .equ    ROM_CHARS,      0x48000         | 256 characters of 32 bytes
        .equ    ROM_MAPS,       0x4A000         | four playfield maps of 8 KB
        .equ    ROM_SINE,       0x52000         | 256 words, amplitude 64

| Variables, offsets from RAM (held in a5).
        .equ    FRAME,          0x00            | long: frames seen by the level-2 handler
        .equ    VBLANK,         0x04            | byte: set by the level-2 handler
        .equ    MODE,           0x05            | byte: 0 attract, nonzero playing
        .equ    CREDITS,        0x06            | byte
        .equ    PREV_X,         0x07            | byte: coin/test bits held last frame
        .equ    PREV_BUTTONS,   0x08            | word
        .equ    SOUND_WRITE,    0x0A            | byte: sound command queue index
        .equ    SHOT_WAIT,      0x0B            | byte: frames until the next shot
        .equ    SCORE1,         0x0C            | long BCD
        .equ    HISCORE,        0x10            | long BCD
        .equ    SCORE2,         0x14            | long BCD
        .equ    GAME_TIME,      0x18            | word: frames left in the game
        .equ    BOOTS,          0x1A            | word: boots counted in the EEPROM
        .equ    SEED,           0x1C            | long
        .equ    SCROLL_X,       0x20            | 4 words, written to the video registers
        .equ    SCROLL_Y,       0x28            | 4 words
        .equ    WAVE_PHASE,     0x30            | word
        .equ    X_EDGE,         0x32            | byte: newly pressed coin/test bits
        .equ    X_HELD,         0x33            | byte
        .equ    BUTTON_EDGE,    0x34            | word
        .equ    BUTTON_HELD,    0x36            | word
        .equ    DIRECTIONS,     0x38            | word
        .equ    SOUND_BEAT,     0x3A            | byte: last heartbeat of the sound CPU
        .equ    WORK_SUM,       0x3C            | long
        .equ    UNEXPECTED,     0x40            | long: exceptions that should never happen
        .equ    OBJECTS,        0x100           | 48 x {x, y, dx, dy} words, screen pixels
        .equ    WORK_BUFFER,    0x400           | 2 KB of busy work
        .equ    VARIABLES_END,  0xC00

        .equ    OBJECT_COUNT,   48
        .equ    GAME_FRAMES,    1800
        .equ    SND_COIN,       1
        .equ    SND_SHOT,       2
        .equ    SND_START,      3

        .equ    EE_DI,          0x04
        .equ    EE_CLK,         0x08
        .equ    EE_CS,          0x10

        .equ    WHITE,          1 << 9          | text colours: palette row << 9
        .equ    YELLOW,         2 << 9
        .equ    CYAN,           3 << 9
        .equ    RED,            4 << 9

        .text
vectors:
        .long   STACK_TOP
        .long   start
        .rept   24
        .long   unexpected                      | vectors 2-25
        .endr
        .long   frame_start                     | 26: level 2
        .long   mid_frame                       | 27: level 3
        .rept   228
        .long   unexpected
        .endr

start:  lea     (RAM).l,%a5
        move.l  %a5,%a0
        move.w  #VARIABLES_END/4-1,%d0
1:      clr.l   (%a0)+
        dbra    %d0,1b
        move.l  #0x2545F491,SEED(%a5)

        lea     (ROM_PALETTE).l,%a0
        lea     (PALETTE).l,%a1
        move.w  #8192-1,%d0
        bsr     copy_longs
        lea     (ROM_CHARS).l,%a0
        lea     (CHARS).l,%a1
        move.w  #2048-1,%d0
        bsr     copy_longs
        lea     (ROM_MAPS).l,%a0
        lea     (PLAYFIELDS).l,%a1
        move.w  #8192-1,%d0
        bsr     copy_longs
        bsr     clear_text
        bsr     setup_lines
        lea     (VIDEO_REGS).l,%a0
        move.w  #158,0x18(%a0)                  | text layer X scroll: column 39 at the left edge
        move.w  #257,0x1A(%a0)                  | Y scroll: row 0 on the last picture line

        bsr     read_eeprom
        bsr     place_objects
        move.l  #0,(SHARED).l                   | empty command queue
        move.l  #0,(SOUND_RUN).l                | let the sound CPU run
        move.w  #0x2000,%sr

main_loop:
        tst.b   VBLANK(%a5)
        beq.s   main_loop
        sf      VBLANK(%a5)
        bsr     read_inputs
        bsr     update_game
        bsr     move_objects
        bsr     build_sprites
        bsr     draw_text
        bsr     scroll
        bsr     busy_work
        move.b  (SHARED+1).l,SOUND_BEAT(%a5)
        bra     main_loop

unexpected:
        addq.l  #1,(RAM+UNEXPECTED).l
        rte

| ---- interrupts --------------------------------------------------------------------------------

frame_start:
        movem.l %a0-%a1,-(%sp)
        lea     (RAM).l,%a0
        addq.l  #1,FRAME(%a0)
        st      VBLANK(%a0)
        lea     (VIDEO_REGS).l,%a1
        move.l  SCROLL_X(%a0),(%a1)+
        move.l  SCROLL_X+4(%a0),(%a1)+
        move.l  SCROLL_Y(%a0),(%a1)+
        move.l  SCROLL_Y+4(%a0),(%a1)+
        movem.l (%sp)+,%a0-%a1
        rte

| A wave through playfield 2 (line X offsets) and colour bands through playfield 0 (colour offsets).
mid_frame:
        movem.l %d0-%d4/%a0-%a3,-(%sp)
        lea     (RAM).l,%a0
        move.w  WAVE_PHASE(%a0),%d0
        addq.w  #3,%d0
        move.w  %d0,WAVE_PHASE(%a0)
        lea     (ROM_SINE).l,%a1
        lea     (LINES+0xA400).l,%a2            | section 6, playfield 2
        lea     (LINES+0x9000).l,%a3            | section 5, playfield 0
        moveq   #0,%d1
1:      move.w  %d1,%d2
        add.w   %d2,%d2
        add.w   %d0,%d2
        and.w   #0xFF,%d2
        move.w  (%a1,%d2.w*2),%d3               | -64..64
        asr.w   #3,%d3
        addq.w  #8,%d3                          | 0..16 pixels
        lsl.w   #6,%d3
        move.w  %d3,(%a2)+
        move.w  %d1,%d4
        add.w   %d0,%d4
        lsr.w   #4,%d4
        and.w   #7,%d4                          | palette rows 64-71
        move.w  %d4,(%a3)+
        addq.w  #1,%d1
        cmp.w   #256,%d1
        blt.s   1b
        movem.l (%sp)+,%d0-%d4/%a0-%a3
        rte

| ---- set-up ------------------------------------------------------------------------------------

| Copies d0 + 1 longs from (a0) to (a1).
copy_longs:
        move.l  (%a0)+,(%a1)+
        dbra    %d0,copy_longs
        rts

clear_text:
        lea     (TEXT).l,%a0
        move.w  #2048-1,%d0
1:      clr.l   (%a0)+
        dbra    %d0,1b
        rts

| Line RAM: every table the picture uses, the same on every line, then the background gradient and
| a mosaic band.
setup_lines:
        lea     line_tables(%pc),%a0
1:      moveq   #0,%d1
        move.w  (%a0)+,%d1
        cmp.w   #0xFFFF,%d1
        beq.s   2f
        move.w  (%a0)+,%d0
        lea     (LINES).l,%a1
        add.l   %d1,%a1
        bsr     fill_table
        bra.s   1b
2:      lea     (LINES+0x6600).l,%a1            | background colour per line
        move.w  #0xF00,%d0
        moveq   #0,%d1
3:      move.w  %d1,%d2
        lsr.w   #2,%d2
        add.w   %d0,%d2
        move.w  %d2,(%a1)+
        addq.w  #1,%d1
        cmp.w   #256,%d1
        blt.s   3b
        lea     (LINES+0x6400+2*120).l,%a1      | mosaic of 4 on playfield 1, lines 120-151
        moveq   #31,%d1
4:      move.w  #0x00C2,(%a1)+
        dbra    %d1,4b
        rts

| Fills the 256 words at a1 with d0.
fill_table:
        move.w  #255,%d1
1:      move.w  %d0,(%a1)+
        dbra    %d1,1b
        rts

line_tables:
        .word   0x0000, 0x000C                  | section 0: items 2 and 3
        .word   0x0200, 0x0001                  | section 1: clip plane 0
        .word   0x0400, 0x000F                  | section 2: blend modes, weights, mosaic, background
        .word   0x0600, 0x000E                  | section 3: text, sprite control and priorities
        .word   0x0800, 0x000F                  | sections 4-7: zoom, colour offset, line offset, control
        .word   0x0A00, 0x000F
        .word   0x0C00, 0x000F
        .word   0x0E00, 0x000F
        .word   0x4400, 0x2000                  | playfield 2 row offset 0; clip plane 0 right edge bit 8
        .word   0x4600, 0x0000
        .word   0x5000, 0x2C64                  | clip plane 0: columns 100 to 300
        .word   0x6000, 0x00EF                  | sprite groups: opaque, opaque, blended, opaque
        .word   0x6200, 0xB0BF                  | blend weights 0, 4, 8, 4
        .word   0x6400, 0x0000                  | no mosaic
        .word   0x7200, 0x200F                  | text layer on, priority 15
        .word   0x7400, 0x0200                  | sprites on
        .word   0x7600, 0x75CA                  | sprite group priorities 10, 12, 5, 7
        .word   0x8000, 0x0080                  | no zoom on any playfield
        .word   0x8200, 0x0080
        .word   0x8400, 0x0080
        .word   0x8600, 0x0080
        .word   0x9000, 0x0000                  | colour offsets
        .word   0x9200, 0x0000
        .word   0x9400, 0x0000
        .word   0x9600, 0x0000
        .word   0xA000, 0x0000                  | line X offsets
        .word   0xA200, 0x0000
        .word   0xA400, 0x0000
        .word   0xA600, 0x0000
        .word   0xB000, 0x2002                  | playfield 0: on, priority 2
        .word   0xB200, 0x2004                  | playfield 1: priority 4
        .word   0xB400, 0xA006                  | playfield 2: priority 6, blended
        .word   0xB600, 0x2108                  | playfield 3: priority 8, outside clip plane 0
        .word   -1

| Objects at random places with random speeds; object 0 is the player's ship.
place_objects:
        lea     OBJECTS(%a5),%a0
        moveq   #OBJECT_COUNT-1,%d7
1:      move.w  #300,%d1
        bsr     random_below
        add.w   #48,%d0
        move.w  %d0,(%a0)+
        move.w  #200,%d1
        bsr     random_below
        add.w   #32,%d0
        move.w  %d0,(%a0)+
        bsr     random_speed
        move.w  %d0,(%a0)+
        bsr     random_speed
        move.w  %d0,(%a0)+
        dbra    %d7,1b
        rts

| d0 = -3..-1 or 1..3
random_speed:
        moveq   #6,%d1
        bsr     random_below
        subq.w  #3,%d0
        bmi.s   1f
        addq.w  #1,%d0
1:      rts

| d0 = a random number below d1 (a word)
random_below:
        move.l  SEED(%a5),%d0
        mulu.l  #1103515245,%d0
        add.l   #12345,%d0
        move.l  %d0,SEED(%a5)
        bfextu  %d0{#1:#15},%d0
        divu.w  %d1,%d0
        swap    %d0
        ext.l   %d0
        rts

| ---- EEPROM ------------------------------------------------------------------------------------
| Word 0 and 1: the high score (BCD), word 2: boots. An erased chip gets the factory defaults.

read_eeprom:
        lea     (EEPROM_PINS).l,%a4
        moveq   #0,%d0
        bsr     ee_read
        cmp.w   #0xFFFF,%d0
        bne.s   1f
        moveq   #0,%d0
        moveq   #0x0005,%d1
        bsr     ee_write
        moveq   #1,%d0
        moveq   #0,%d1
        bsr     ee_write
        moveq   #2,%d0
        bsr     ee_write
1:      moveq   #0,%d0
        bsr     ee_read
        move.w  %d0,HISCORE(%a5)
        moveq   #1,%d0
        bsr     ee_read
        move.w  %d0,HISCORE+2(%a5)
        moveq   #2,%d0
        bsr     ee_read
        addq.w  #1,%d0
        move.w  %d0,BOOTS(%a5)
        move.w  %d0,%d1
        moveq   #2,%d0
        bra     ee_write

save_hiscore:
        lea     (EEPROM_PINS).l,%a4
        moveq   #0,%d0
        move.w  HISCORE(%a5),%d1
        bsr     ee_write
        moveq   #1,%d0
        move.w  HISCORE+2(%a5),%d1
        bra     ee_write

| Reads word d0 into d0.
ee_read:
        movem.l %d1-%d3,-(%sp)
        move.b  #EE_CS,(%a4)                    | select, clock low
        or.w    #0x180,%d0                      | start bit, READ, address
        moveq   #9,%d1
        bsr     ee_send
        moveq   #0,%d0
        moveq   #15,%d3
1:      move.b  #EE_CS,(%a4)
        move.b  #EE_CS+EE_CLK,(%a4)
        move.b  (INPUTS).l,%d2                  | data out in bit 0
        lsr.b   #1,%d2
        addx.w  %d0,%d0
        dbra    %d3,1b
        clr.b   (%a4)
        movem.l (%sp)+,%d1-%d3
        rts

| Writes d1 to word d0: enable writes, write, disable writes.
ee_write:
        movem.l %d0-%d4,-(%sp)
        move.w  %d0,%d3
        move.w  %d1,%d4
        move.w  #0x130,%d0                      | EWEN
        bsr     ee_command
        move.b  #EE_CS,(%a4)
        move.w  %d3,%d0
        or.w    #0x140,%d0                      | WRITE
        moveq   #9,%d1
        bsr     ee_send
        move.w  %d4,%d0
        moveq   #16,%d1
        bsr     ee_send
        clr.b   (%a4)
        move.w  #0x100,%d0                      | EWDS
        bsr     ee_command
        movem.l (%sp)+,%d0-%d4
        rts

| A 9-bit command in d0 between select and deselect.
ee_command:
        move.b  #EE_CS,(%a4)
        moveq   #9,%d1
        bsr     ee_send
        clr.b   (%a4)
        rts

| Clocks out the low d1 bits of d0, highest first.
ee_send:
        subq.w  #1,%d1
1:      moveq   #EE_CS,%d2
        btst    %d1,%d0
        beq.s   2f
        or.b    #EE_DI,%d2
2:      move.b  %d2,(%a4)
        or.b    #EE_CLK,%d2
        move.b  %d2,(%a4)
        dbra    %d1,1b
        rts

| ---- game --------------------------------------------------------------------------------------

read_inputs:
        move.b  (INPUTS).l,%d0
        not.b   %d0                             | 1 = held
        move.b  PREV_X(%a5),%d1
        move.b  %d0,PREV_X(%a5)
        move.b  %d0,X_HELD(%a5)
        not.b   %d1
        and.b   %d0,%d1
        move.b  %d1,X_EDGE(%a5)
        move.w  (INPUTS+2).l,%d0
        not.w   %d0
        move.w  PREV_BUTTONS(%a5),%d1
        move.w  %d0,PREV_BUTTONS(%a5)
        move.w  %d0,BUTTON_HELD(%a5)
        not.w   %d1
        and.w   %d0,%d1
        move.w  %d1,BUTTON_EDGE(%a5)
        move.w  (INPUTS+6).l,%d0
        not.w   %d0
        move.w  %d0,DIRECTIONS(%a5)
        rts

update_game:
        move.b  X_EDGE(%a5),%d0
        and.b   #0x30,%d0                       | either coin
        beq.s   1f
        bsr     add_credit
1:      move.w  BUTTON_EDGE(%a5),%d0
        btst    #9,%d0                          | service
        beq.s   2f
        bsr     add_credit
2:      tst.b   MODE(%a5)
        bne.s   playing
        move.w  BUTTON_EDGE(%a5),%d0
        btst    #12,%d0                         | 1P start
        beq.s   9f
        tst.b   CREDITS(%a5)
        beq.s   9f
        subq.b  #1,CREDITS(%a5)
        st      MODE(%a5)
        clr.l   SCORE1(%a5)
        clr.l   SCORE2(%a5)
        move.w  #GAME_FRAMES,GAME_TIME(%a5)
        moveq   #SND_START,%d0
        bsr     queue_sound
        bra     clear_text
9:      rts

playing:
        move.l  FRAME(%a5),%d0
        and.w   #15,%d0
        bne.s   1f
        lea     SCORE1(%a5),%a0
        moveq   #0x10,%d1                       | 10 points every 16 frames
        bsr     add_bcd
1:      tst.b   SHOT_WAIT(%a5)
        beq.s   2f
        subq.b  #1,SHOT_WAIT(%a5)
        bra.s   3f
2:      move.w  BUTTON_HELD(%a5),%d0
        btst    #0,%d0                          | 1P button A
        beq.s   3f
        move.b  #8,SHOT_WAIT(%a5)
        lea     SCORE1(%a5),%a0
        moveq   #0x50,%d1
        bsr     add_bcd
        moveq   #SND_SHOT,%d0
        bsr     queue_sound
3:      move.w  BUTTON_EDGE(%a5),%d0
        btst    #4,%d0                          | 2P button A
        beq.s   4f
        lea     SCORE2(%a5),%a0
        moveq   #0x10,%d1
        bsr     add_bcd
4:      move.l  SCORE1(%a5),%d0                 | BCD compares like binary
        cmp.l   HISCORE(%a5),%d0
        bls.s   5f
        move.l  %d0,HISCORE(%a5)
5:      subq.w  #1,GAME_TIME(%a5)
        bne.s   9f
        sf      MODE(%a5)
        bsr     save_hiscore
        bra     clear_text
9:      rts

add_credit:
        addq.b  #1,CREDITS(%a5)
        moveq   #SND_COIN,%d0
        bra     queue_sound

| Adds the BCD long d1 to the BCD long at (a0).
add_bcd:
        move.l  %d1,-(%sp)
        lea     4(%sp),%a1
        addq.l  #4,%a0
        move.w  #4,%ccr                         | X clear, Z set
        abcd    -(%a1),-(%a0)
        abcd    -(%a1),-(%a0)
        abcd    -(%a1),-(%a0)
        abcd    -(%a1),-(%a0)
        addq.l  #4,%sp
        rts

| Command d0 into the sound CPU's queue in shared RAM: byte 0 the write index, bytes 2-17 the queue.
queue_sound:
        lea     (SHARED).l,%a0
        moveq   #0,%d1
        move.b  SOUND_WRITE(%a5),%d1
        move.w  %d1,%d2
        and.w   #15,%d2
        move.b  %d0,2(%a0,%d2.w)
        addq.b  #1,%d1
        move.b  %d1,SOUND_WRITE(%a5)
        move.b  %d1,(%a0)
        rts

| Objects bounce inside the picture; in a game the player steers object 0.
move_objects:
        lea     OBJECTS(%a5),%a0
        moveq   #OBJECT_COUNT-1,%d7
        tst.b   MODE(%a5)
        beq.s   1f
        bsr     steer_player
        addq.l  #8,%a0
        subq.w  #1,%d7
1:      movem.w (%a0),%d0-%d3
        add.w   %d2,%d0
        cmp.w   #48,%d0
        blt.s   2f
        cmp.w   #348,%d0
        ble.s   3f
2:      neg.w   %d2
        add.w   %d2,%d0
        add.w   %d2,%d0
3:      add.w   %d3,%d1
        cmp.w   #32,%d1
        blt.s   4f
        cmp.w   #236,%d1
        ble.s   5f
4:      neg.w   %d3
        add.w   %d3,%d1
        add.w   %d3,%d1
5:      movem.w %d0-%d3,(%a0)
        addq.l  #8,%a0
        dbra    %d7,1b
        rts

steer_player:
        move.w  DIRECTIONS(%a5),%d4
        movem.w (%a0),%d0-%d1
        btst    #0,%d4
        beq.s   1f
        subq.w  #2,%d1
1:      btst    #1,%d4
        beq.s   2f
        addq.w  #2,%d1
2:      btst    #2,%d4
        beq.s   3f
        subq.w  #2,%d0
3:      btst    #3,%d4
        beq.s   4f
        addq.w  #2,%d0
4:      cmp.w   #48,%d0
        bge.s   5f
        moveq   #48,%d0
5:      cmp.w   #348,%d0
        ble.s   6f
        move.w  #348,%d0
6:      cmp.w   #32,%d1
        bge.s   7f
        moveq   #32,%d1
7:      cmp.w   #236,%d1
        ble.s   8f
        move.w  #236,%d1
8:      movem.w %d0-%d1,(%a0)
        rts

| The sprite list: a control entry (flip screen), one entry per object, a 2 x 2 block that drifts
| with the wave, and an entry that jumps to itself to end the list. Positions are given in the
| flipped frame: screen column x is sprite X 496 - x, screen line y is sprite Y 240 - y.
build_sprites:
        lea     (SPRITES).l,%a1
        clr.l   (%a1)+                          | w0, w1
        move.l  #0x00008000,(%a1)+              | w2, w3: control entry
        move.l  #0x00002000,(%a1)+              | w4, w5: flip screen
        clr.l   (%a1)+
        lea     OBJECTS(%a5),%a0
        moveq   #0,%d6
1:      move.w  #496,%d2
        sub.w   (%a0),%d2
        and.w   #0xFFF,%d2
        move.w  #240,%d3
        sub.w   2(%a0),%d3
        and.w   #0xFFF,%d3
        move.w  %d6,%d0
        and.w   #3,%d0
        addq.w  #1,%d0
        move.w  %d0,(%a1)+                      | w0: tiles 1-4
        moveq   #0,%d0
        moveq   #0,%d1
        move.w  %d6,%d1
        divu.w  #5,%d1
        swap    %d1
        tst.w   %d1
        bne.s   2f
        move.w  #0x4040,%d0                     | every fifth object at 3/4 size
2:      move.w  %d0,(%a1)+                      | w1
        move.w  %d2,(%a1)+                      | w2
        move.w  %d3,(%a1)+                      | w3
        bfextu  %d6{#30:#2},%d0                 | group = object & 3
        lsl.w   #6,%d0
        move.w  %d6,%d1
        lsr.w   #2,%d1
        and.w   #7,%d1
        addq.w  #1,%d1
        or.w    %d1,%d0                         | colour
        tst.w   4(%a0)
        bpl.s   3f
        or.w    #0x100,%d0                      | facing left: flip X
3:      move.w  %d0,(%a1)+                      | w4
        clr.w   (%a1)+                          | w5
        clr.l   (%a1)+                          | w6, w7
        addq.l  #8,%a0
        addq.w  #1,%d6
        cmp.w   #OBJECT_COUNT,%d6
        blt.s   1b

        move.w  WAVE_PHASE(%a5),%d0             | the block drifts across the middle
        and.w   #0xFF,%d0
        move.w  #496-80,%d2
        sub.w   %d0,%d2
        and.w   #0xFFF,%d2
        lea     block_words(%pc),%a0
        moveq   #3,%d7
4:      move.w  (%a0)+,(%a1)+                   | w0 tile
        clr.w   (%a1)+
        move.w  %d2,(%a1)+                      | w2
        move.w  #240-100,(%a1)+                 | w3
        move.w  (%a0)+,(%a1)+                   | w4 block types, continue, colour
        clr.w   (%a1)+
        clr.l   (%a1)+
        dbra    %d7,4b

        move.l  %a1,%d0                         | the end: an entry that jumps to itself
        sub.l   #SPRITES,%d0
        lsr.l   #4,%d0
        or.w    #0x8000,%d0
        clr.l   (%a1)+
        clr.l   (%a1)+
        clr.l   (%a1)+
        clr.l   (%a1)+
        move.w  %d0,-4(%a1)                     | w6
        rts

| Tile, then w4: X block type in bits 14-15, Y block type in bits 12-13, continue in bit 11, colour.
block_words:
        .word   5, 0x0000 + 0x0800 + 0x09
        .word   6, 0xC000 + 0x1000 + 0x0800 + 0x09
        .word   7, 0x8000 + 0x3000 + 0x0800 + 0x09
        .word   8, 0xC000 + 0x1000 + 0x09

scroll:
        lea     SCROLL_X(%a5),%a0
        add.w   #16,(%a0)+
        add.w   #32,(%a0)+
        sub.w   #48,(%a0)+
        add.w   #8,(%a0)+
        addq.w  #1,(%a0)+                       | Y scrolls
        addq.w  #2,(%a0)+
        subq.w  #1,(%a0)+
        rts

| Stands in for the game's own computing: a pass over a table in RAM.
busy_work:
        lea     WORK_BUFFER(%a5),%a0
        move.w  #511,%d7
        move.l  WORK_SUM(%a5),%d0
1:      move.l  (%a0),%d1
        add.l   %d0,%d1
        rol.l   #5,%d1
        eor.l   %d1,%d0
        move.l  %d0,(%a0)+
        dbra    %d7,1b
        move.l  %d0,WORK_SUM(%a5)
        rts

| ---- text --------------------------------------------------------------------------------------

draw_text:
        tst.b   MODE(%a5)
        bne.s   game_text
        lea     title(%pc),%a0
        moveq   #10,%d0
        moveq   #39,%d1
        move.w  #CYAN,%d2
        bsr     print
        move.l  HISCORE(%a5),%d3
        moveq   #10,%d0
        moveq   #38,%d1
        move.w  #WHITE,%d2
        moveq   #8,%d4
        bsr     print_digits
        lea     insert_coin(%pc),%a0
        tst.b   CREDITS(%a5)
        beq.s   1f
        lea     push_start(%pc),%a0
1:      moveq   #8,%d0
        moveq   #20,%d1
        move.w  #YELLOW,%d2
        move.l  FRAME(%a5),%d3
        btst    #5,%d3
        beq.s   2f
        move.w  #RED,%d2
2:      bsr     print
        bra.s   common_text

game_text:
        lea     label_1p(%pc),%a0
        moveq   #3,%d0
        moveq   #39,%d1
        move.w  #YELLOW,%d2
        bsr     print
        lea     label_high(%pc),%a0
        moveq   #9,%d0
        bsr     print
        lea     label_2p(%pc),%a0
        moveq   #23,%d0
        bsr     print
        move.w  #WHITE,%d2
        moveq   #38,%d1
        moveq   #8,%d4
        move.l  SCORE1(%a5),%d3
        moveq   #0,%d0
        bsr     print_digits
        move.l  HISCORE(%a5),%d3
        moveq   #10,%d0
        bsr     print_digits
        move.l  SCORE2(%a5),%d3
        moveq   #20,%d0
        bsr     print_digits

common_text:
        lea     credit(%pc),%a0
        moveq   #9,%d0
        moveq   #1,%d1
        move.w  #WHITE,%d2
        bsr     print
        moveq   #0,%d3
        move.b  CREDITS(%a5),%d3
        moveq   #16,%d0
        moveq   #2,%d4
        bsr     print_digits
        lea     boots(%pc),%a0
        moveq   #1,%d0
        moveq   #3,%d1
        move.w  #CYAN,%d2
        bsr     print
        move.w  BOOTS(%a5),%d3
        moveq   #7,%d0
        moveq   #4,%d4
        bsr     print_digits
        lea     test_mode(%pc),%a0
        move.b  X_HELD(%a5),%d0
        btst    #1,%d0                          | test switch
        bne.s   1f
        lea     no_test_mode(%pc),%a0
1:      moveq   #9,%d0
        moveq   #14,%d1
        move.w  #RED,%d2
        bra     print

| Prints the string at a0 down the rows from row d0 in column d1 with colour bits d2.
print:
        movem.l %d0/%a1,-(%sp)
        bsr     cell_address
        moveq   #0,%d0
1:      move.b  (%a0)+,%d0
        beq.s   2f
        or.w    %d2,%d0
        move.w  %d0,(%a1)
        lea     128(%a1),%a1
        moveq   #0,%d0
        bra.s   1b
2:      movem.l (%sp)+,%d0/%a1
        rts

| Prints the low d4 hexadecimal digits of d3, highest first, down the rows from row d0, column d1.
print_digits:
        movem.l %d0/%d3-%d5/%a1,-(%sp)
        bsr     cell_address
        move.w  %d4,%d5
        lsl.w   #2,%d5
        ror.l   %d5,%d3
        subq.w  #1,%d4
1:      rol.l   #4,%d3
        move.w  %d3,%d0
        and.w   #15,%d0
        add.w   #'0',%d0
        cmp.w   #'9',%d0
        ble.s   2f
        addq.w  #'A'-'9'-1,%d0
2:      or.w    %d2,%d0
        move.w  %d0,(%a1)
        lea     128(%a1),%a1
        dbra    %d4,1b
        movem.l (%sp)+,%d0/%d3-%d5/%a1
        rts

| a1 = the text cell of row d0, column d1.
cell_address:
        lea     (TEXT).l,%a1
        move.w  %d0,-(%sp)
        lsl.w   #6,%d0
        add.w   %d1,%d0
        add.w   %d0,%d0
        add.w   %d0,%a1
        move.w  (%sp)+,%d0
        rts

title:          .asciz  "BRAKMOR"
insert_coin:    .asciz  "INSERT COIN"
push_start:     .asciz  "PUSH  START"
label_1p:       .asciz  "1P"
label_high:     .asciz  "HIGH"
label_2p:       .asciz  "2P"
credit:         .asciz  "CREDIT"
boots:          .asciz  "BOOT"
test_mode:      .asciz  "TEST MODE"
no_test_mode:   .asciz  "         "
        .even
