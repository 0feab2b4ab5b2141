// The synthetic game: a small game for the board, made of the two programs in this folder
// (main.s for the 68EC020, sound.s for the 68000) and the data built here (palette, font, playfield
// maps, graphics and samples). It runs like a game: attract mode until a coin and the 1P start
// button, then a timed game whose scores stand where the score gadgets read them.
#pragma once

#include <cstdint>
#include <filesystem>

#include "romset_writer.h"

namespace synthetic_game {

// The 14 ROM images' content.
testsupport::RomsetContent content();

// Writes the game as a romset folder. Fails the calling test and returns false when it cannot.
bool write_romset(const std::filesystem::path& folder);

// Where the main program keeps some of its variables, as offsets into main_ram (see main.s).
enum : uint32_t {
    RAM_FRAME = 0x00,       // long: frames seen by the frame interrupt
    RAM_MODE = 0x05,        // byte: 0 attract, nonzero playing
    RAM_CREDITS = 0x06,     // byte
    RAM_SCORE1 = 0x0C,      // long BCD
    RAM_HISCORE = 0x10,     // long BCD
    RAM_BOOTS = 0x1A,       // word: boots counted in the EEPROM
    RAM_SOUND_BEAT = 0x3A,  // byte: the sound CPU's heartbeat as last seen
    RAM_UNEXPECTED = 0x40,  // long: exceptions the program never causes
};

// Whether the board's main RAM holds a game being played in which player 1 has scored: the coin and
// the start button reached the game.
bool in_play_with_score(const uint8_t* ram);

// The indices of its inputs in the adapter's list.
enum : size_t { INPUT_P1_UP = 0, INPUT_P1_A = 4, INPUT_P1_START = 6, INPUT_P1_COIN = 7, INPUT_P2_A = 12 };

}  // namespace synthetic_game
