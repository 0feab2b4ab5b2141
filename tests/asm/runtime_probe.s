| 68EC020 routines for the run-loop and interrupt tests, each at a fixed address the tests name.
| The tests write the vectors into the ROM image themselves.
        .text
        .org    0x1000
lower_mask:                             | 0x1000: the SR write ends the slice, the NOP never runs
        move.w  #0x2000,%sr             |         while an interrupt is pending
        nop
        bra.s   .

        .org    0x1100
return_from_exception:                  | 0x1100
        rte

        .org    0x1200
stop_masked:                            | 0x1200: stopped for good, every level masked
        stop    #0x2700
        bra.s   stop_masked

        .org    0x1300
stop_above_level_2:                     | 0x1300: stopped until level 3 or higher
        stop    #0x2200
        bra.s   stop_above_level_2
