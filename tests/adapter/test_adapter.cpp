// The adapter's own behaviour: what it says about the game, how pressed bytes become input words,
// the score gadgets, the operator commands, the About rows, the sound hand-over and the EEPROM file.
#include <cstdio>
#include <fstream>

#include "bus/io_ports.h"
#include "game_fixture.h"
#include "eeprom/eeprom.h"
#include "romset/romset.h"
#include "runtime/rc_memory.h"
#include "sound/audio_ring.h"
#include "timing/frame_timing.h"
#include "video/video_memory.h"

namespace {

using AdapterTest = GameTest;

TEST(AdapterRecords, NameTheGameItsContentAndFeatures) {
    BrakmorAdapter adapter;
    const qv::GameInfo info = adapter.info();
    EXPECT_EQ(info.id, "brakmor");
    EXPECT_EQ(info.title, "Brakmor");
    EXPECT_EQ(info.platform, "Selvo Q7 System");
    EXPECT_EQ(info.year, "1993");
    EXPECT_EQ(info.maker, "Selvo");
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so a rate rounded to the 58.94
    // that the About row prints would fail here.
    EXPECT_DOUBLE_EQ(info.fps, 58.943843652813115);
    EXPECT_EQ(info.sample_rate, 44100);
    EXPECT_EQ(info.rotation, 90);

    const qv::GameFeatures features = adapter.features();
    // All six flags are checked in one expression, so a failure does not say which flag was false.
    EXPECT_TRUE(features.pause_menu && features.unused_flag_2 && features.save_states &&
                features.unused_flag_4 && features.attract_preview && features.fast_forward);
    // Asserted rather than expected, so the indexing below never runs past a shorter list.
    ASSERT_EQ(features.gadgets.size(), 3u);
    EXPECT_EQ(features.gadgets[0].id, "score");
    EXPECT_EQ(features.gadgets[0].label, "1P Score");
    EXPECT_EQ(features.gadgets[1].id, "hiscore");
    EXPECT_EQ(features.gadgets[1].label, "High Score");
    EXPECT_EQ(features.gadgets[2].id, "score2");
    EXPECT_EQ(features.gadgets[2].label, "2P Score");

    const qv::ContentSpec content = adapter.content_spec();
    EXPECT_EQ(content.description,
              "MAME romset 'brakmor' (Brakmor Ver 2.3O 1994/01/20) as a .zip or a folder");
    EXPECT_EQ(content.file_names, std::vector<std::string>{"brakmor.zip"});
    EXPECT_EQ(content.extensions, std::vector<std::string>{".zip"});
}

TEST(AdapterRecords, ListTheCabinetsInputsInOrder) {
    BrakmorAdapter adapter;
    // The list stays empty until build_inputs() fills it.
    EXPECT_TRUE(adapter.inputs().empty());
    adapter.build_inputs();
    const std::vector<qv::InputDescriptor>& inputs = adapter.inputs();
    // Eighteen entries: eight per player (up, down, left, right, A, B, start, coin), then service
    // and test.
    ASSERT_EQ(inputs.size(), 18u);
    struct Expected {
        size_t index;
        const char* id;
        const char* label;
        int player;
        qv::InputKind kind;
        const char* short_label;
    };
    // Only a sample of rows is checked here; player 2's entries sit eight places after player 1's
    // (12 is P2's A, as 4 is P1's), and the bit test below covers every index.
    const Expected rows[] = {
        {0, "p1.up", "Up", 0, qv::InputKind::Up, ""},
        {3, "p1.right", "Right", 0, qv::InputKind::Right, ""},
        {4, "p1.a", "Button A (Shot)", 0, qv::InputKind::Button, "A"},
        {5, "p1.b", "Button B (Lock-on Laser)", 0, qv::InputKind::Button, "B"},
        {6, "p1.start", "Start", 0, qv::InputKind::Start, ""},
        {7, "p1.coin", "Insert Coin", 0, qv::InputKind::Coin, ""},
        {8, "p2.up", "P2 Up", 1, qv::InputKind::Up, ""},
        {12, "p2.a", "P2 Button A (Shot)", 1, qv::InputKind::Button, "A"},
        {15, "p2.coin", "P2 Insert Coin", 1, qv::InputKind::Coin, ""},
        {16, "service", "Service Credit", 0, qv::InputKind::Service, ""},
        {17, "test", "Test Switch (service menu)", 0, qv::InputKind::Test, ""},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.id);
        const qv::InputDescriptor& input = inputs[row.index];
        EXPECT_EQ(input.id, row.id);
        EXPECT_EQ(input.label, row.label);
        EXPECT_EQ(input.player, row.player);
        // The descriptor's kind is compared as a 32-bit integer against the enum's value.
        EXPECT_EQ(input.kind, int32_t(row.kind));
        EXPECT_EQ(input.short_label, row.short_label);
    }
}

// One byte per input, each held byte given as an index into the list.
std::vector<uint8_t> holding(const BrakmorAdapter& adapter, std::initializer_list<size_t> held) {
    // Every index in `held` must be below the list's size, since the bytes are set without a
    // bounds check.
    std::vector<uint8_t> pressed(adapter.inputs().size());
    for (size_t i : held) pressed[i] = 1;
    return pressed;
}

TEST_F(AdapterTest, EachInputSetsItsOwnBitInItsPlayersWord) {
    // The list's order: up, down, left, right, A, B, start, coin for each player, then service and test.
    const uint16_t player_bits[8] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0080, 0x0100};
    for (size_t i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        SetUp();  // no coin pulse left over from the input before
        // Indexes 8-15 belong to player 2; service (16) and test (17) land in player 1's word.
        const int player = i >= 8 && i < 16 ? 1 : 0;
        adapter->run_frame(holding(*adapter, {i}));
        // For example, i = 13 (P2's B) expects 0x0020 in word 1, and i = 17 expects 0x0400 in word
        // 0. No input maps to 0x0040.
        EXPECT_EQ(input_words[player], i < 16 ? player_bits[i % 8] : i == 16 ? 0x0200 : 0x0400);
        EXPECT_EQ(input_words[1 - player], 0);
    }
}

TEST_F(AdapterTest, EveryInputReachesItsPlayersWordAndExtraBytesAreIgnored) {
    // Everything held, plus bytes for actions of the frontend beyond the list.
    std::vector<uint8_t> pressed(adapter->inputs().size() + 5, 1);
    adapter->run_frame(pressed);
    // 0x003F for directions, A and B, plus 0x0080 start, 0x0100 coin, 0x0200 service and 0x0400
    // test, gives 0x07BF.
    EXPECT_EQ(input_words[0], 0x07BF);  // directions, A, B, start, coin, service, test
    // Player 2 has no service or test bits, so its word lacks 0x0600.
    EXPECT_EQ(input_words[1], 0x01BF);

    // Opposite directions are both passed on; a short vector leaves the rest released. (The coin
    // pulses of the first frame go on.)
    adapter->run_frame(holding(*adapter, {0, 1, 10, 11}));
    // Indexes 0 and 1 are P1 up and down (0x0003); 10 and 11 are P2 left and right (0x000C).
    EXPECT_EQ(input_words[0], 0x0003 | INPUT_COIN);
    EXPECT_EQ(input_words[1], 0x000C | INPUT_COIN);
    // A one-byte vector whose value 1 holds index 0 (P1 up); every byte past it counts as
    // released.
    adapter->run_frame({1});
    EXPECT_EQ(input_words[0], 0x0001 | INPUT_COIN);
    EXPECT_EQ(input_words[1], INPUT_COIN);
}

TEST_F(AdapterTest, ACoinHeldForLongInsertsOneCoinOfSixFrames) {
    const std::vector<uint8_t> coin = holding(*adapter, {synthetic_game::INPUT_P1_COIN});
    for (int frame = 1; frame <= 100; ++frame) {
        adapter->run_frame(coin);
        // Holding the coin gives only the first six frames of pulse; frames 7-100 read released.
        EXPECT_EQ(input_words[0] & INPUT_COIN, frame <= 6 ? INPUT_COIN : 0) << frame;
    }
    adapter->run_frame({});
    // These released frames give the game time to count the coin before RAM is checked.
    for (int frame = 0; frame < 20; ++frame) adapter->run_frame({});
    // One credit for a hundred held frames: the held key is not repeated.
    EXPECT_EQ(main_ram[synthetic_game::RAM_CREDITS], 1);  // the game saw one coin
}

TEST_F(AdapterTest, ANewPressRestartsTheCoinPulse) {
    // Index 15 is player 2's coin, seen in word 1.
    const std::vector<uint8_t> coin = holding(*adapter, {15});  // player 2's coin
    const std::vector<uint8_t> none;
    // Pressed in frame 1, released, pressed again in frame 4: the bit lasts to frame 9.
    const std::vector<const std::vector<uint8_t>*> script = {&coin, &none, &none, &coin, &coin, &none,
                                                             &none, &none, &none, &none, &none};
    // The press in frame 1 covers frames 1-6. The fresh press in frame 4 (after frames 2-3
    // released) restarts the pulse, so it covers frames 4-9. Still holding in frame 5 does not
    // restart it again.
    for (size_t frame = 1; frame <= script.size(); ++frame) {
        adapter->run_frame(*script[frame - 1]);
        EXPECT_EQ(input_words[1] & INPUT_COIN, frame <= 9 ? INPUT_COIN : 0) << frame;
    }
}

// Writes `text` down text column `column` from `row`, as the game prints its scores.
void print(int row, int column, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Each text row takes 128 bytes of two-byte cells. The row grows with `i`, so the string
        // runs downward: row 3, column 39 starts at byte 3 * 128 + 78 = 462.
        uint8_t* cell = text_ram + (row + int(i)) * 128 + 2 * column;
        cell[0] = 0x02;  // a colour: only the low byte is the character
        cell[1] = uint8_t(text[i]);
    }
}

TEST_F(AdapterTest, ScoreGadgetsReadTheEightDigitsUnderTheirLabel) {
    // Each label stands in column 39, and its eight digits run down column 38 beside it, covering
    // rows 0-7, 10-17 and 20-27.
    print(3, 39, "1P");
    print(0, 38, "00001230");
    print(9, 39, "HIGH");
    print(10, 38, "00000000");
    print(23, 39, "2P");
    print(20, 38, "0012345 ");
    qv::GadgetValue value;
    ASSERT_TRUE(adapter->gadget_value("score", value));
    EXPECT_TRUE(value.valid);
    // Leading zeros are dropped: "00001230" gives the text "1230" and the number 1230.
    EXPECT_EQ(value.text, "1230");
    EXPECT_DOUBLE_EQ(value.value, 1230.0);

    value = {};
    ASSERT_TRUE(adapter->gadget_value("hiscore", value));
    EXPECT_TRUE(value.valid);
    // All zeros still give "0", not an empty text.
    EXPECT_EQ(value.text, "0");

    // Pre-filled as valid, to show that an unreadable score clears the flag instead of leaving
    // stale data.
    value = {"stale", 7.0, true};
    ASSERT_TRUE(adapter->gadget_value("score2", value));  // a blank among the digits
    EXPECT_FALSE(value.valid);

    // The digits are fine now, but the label no longer reads "2P".
    print(23, 39, "2Q");
    print(20, 38, "00000010");
    value = {};
    ASSERT_TRUE(adapter->gadget_value("score2", value));  // a different label
    EXPECT_FALSE(value.valid);

    value = {"stale", 7.0, true};
    // An unknown id returns false and still clears the valid flag.
    EXPECT_FALSE(adapter->gadget_value("lives", value));
    EXPECT_FALSE(value.valid);
}

TEST_F(AdapterTest, AnAttractScreenGivesNoHighScore) {
    // These are the fixture's scripted frames.
    run_frames(1, 10);  // the title, not "HIGH", stands above the high score
    qv::GadgetValue value;
    ASSERT_TRUE(adapter->gadget_value("hiscore", value));
    EXPECT_FALSE(value.valid);

    run_frames(11, 60);  // a coin and the start button: the game shows its scores
    ASSERT_TRUE(adapter->gadget_value("hiscore", value));
    EXPECT_TRUE(value.valid);
    EXPECT_EQ(value.text, "50000");  // the game's factory high score
}

TEST_F(AdapterTest, WithoutContentNothingRunsAndNothingIsRead) {
    BrakmorAdapter empty;
    empty.build_inputs();
    // The empty adapter and the fixture's adapter share the board's frame counter; running or
    // resetting the empty one must leave it unchanged.
    const uint64_t frames = board_frame_counter;
    empty.run_frame({1, 1, 1});
    empty.reset();
    EXPECT_EQ(board_frame_counter, frames);

    qv::GadgetValue value{"stale", 1.0, true};
    EXPECT_FALSE(empty.gadget_value("score", value));
    EXPECT_FALSE(value.valid);
    std::vector<uint8_t> state;
    // The state comes from the fixture's loaded adapter, so only the lack of content can make the
    // empty one refuse it.
    EXPECT_TRUE(adapter->save_state(state));
    EXPECT_FALSE(empty.load_state(state.data(), state.size()));

    std::string message;
    // Without content, even an unknown id gets the same message, so the id is never looked at.
    for (const char* id : {"service", "service_coin", "factory", "unknown"}) {
        message.clear();
        EXPECT_FALSE(empty.run_command(id, message));
        EXPECT_EQ(message, "Game not loaded");
    }
}

TEST_F(AdapterTest, OperatorCommandsHoldTheSwitchesForTheirFrames) {
    const std::vector<qv::CommandInfo> commands = adapter->commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].id, "service");
    EXPECT_EQ(commands[0].label, "Service Menu (Test Mode)");
    EXPECT_EQ(commands[0].description,
              "The game's own operator menu: difficulty, lives, extends, sound test, input test. Exit it "
              "from inside the menu.");
    EXPECT_TRUE(commands[0].in_game && !commands[0].confirm);
    EXPECT_EQ(commands[1].id, "service_coin");
    EXPECT_EQ(commands[1].label, "Insert Service Credit");
    EXPECT_EQ(commands[1].description, "Adds a credit through the service switch (not counted as a coin).");
    EXPECT_TRUE(commands[1].in_game && !commands[1].confirm);
    EXPECT_EQ(commands[2].id, "factory");
    EXPECT_EQ(commands[2].label, "Reset High Scores & Game Settings");
    EXPECT_EQ(
        commands[2].description,
        "Erases the board's EEPROM so the game re-initialises it with factory defaults, then restarts.");
    EXPECT_TRUE(!commands[2].in_game && commands[2].confirm);

    std::string message;
    // Both commands are given before the first frame, so their switch timers start together.
    ASSERT_TRUE(adapter->run_command("service", message));
    EXPECT_EQ(message, "Opening the service menu...");
    ASSERT_TRUE(adapter->run_command("service_coin", message));
    EXPECT_EQ(message, "Service credit added");
    for (int frame = 1; frame <= 12; ++frame) {
        adapter->run_frame({});
        // The test switch is held for ten frames, the service switch for six.
        EXPECT_EQ(input_words[0] & INPUT_TEST, frame <= 10 ? INPUT_TEST : 0) << frame;
        EXPECT_EQ(input_words[0] & INPUT_SERVICE, frame <= 6 ? INPUT_SERVICE : 0) << frame;
    }
    message = "kept";
    // With content loaded, an unknown id returns false and leaves the message untouched, unlike
    // the "Game not loaded" case.
    EXPECT_FALSE(adapter->run_command("self_destruct", message));
    EXPECT_EQ(message, "kept");
}

TEST_F(AdapterTest, FactoryResetErasesTheEepromAndRestarts) {
    run_frames(1, 30);
    ASSERT_EQ(eeprom_words[0], 0x0005);  // the program wrote its defaults into the erased chip
    std::string message;
    ASSERT_TRUE(adapter->run_command("factory", message));
    EXPECT_EQ(message, "High scores and settings reset");
    // Every word reads 0xFFFF, as on an erased chip.
    for (uint16_t word : eeprom_words) EXPECT_EQ(word, 0xFFFF);
    // The board counter and the program's own frame counter in RAM both being zero shows the
    // command restarted the game.
    EXPECT_EQ(board_frame_counter, 0u);
    EXPECT_EQ(rc_load32(main_ram + synthetic_game::RAM_FRAME), 0u);
}

TEST_F(AdapterTest, TheEepromFileKeepsTheBootCountBetweenRuns) {
    testsupport::ScratchDir data;
    const std::string dir = data.path().string() + "/";
    run_frames(1, 5);
    EXPECT_EQ(rc_load16(main_ram + synthetic_game::RAM_BOOTS), 1);
    adapter->save_nvram(dir);
    std::ifstream file(dir + "brakmor.nv", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file holds the chip's whole contents, 128 bytes.
    ASSERT_EQ(bytes.size(), 128u);
    // Words are stored high byte first: 0x0005 at the start, matching eeprom_words[0] in the
    // factory reset test, and the boot count of 1 in the third word.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6),
              (std::vector<uint8_t>{0, 5, 0, 0, 0, 1}));

    // Another session: an erased chip, the file, a reset.
    eeprom_fill();
    adapter->load_nvram(dir);
    adapter->reset();
    run_frames(1, 5);
    // A count of 2 after the erase shows the words came back from the file.
    EXPECT_EQ(rc_load16(main_ram + synthetic_game::RAM_BOOTS), 2);

    // Without content nothing is written.
    BrakmorAdapter empty;
    testsupport::ScratchDir other;
    empty.save_nvram(other.path().string() + "/");
    // Only a loaded game writes the file.
    EXPECT_FALSE(std::filesystem::exists(other.path() / "brakmor.nv"));
}

TEST_F(AdapterTest, AFailedLoadKeepsTheRunningGame) {
    run_frames(1, 20);
    const std::vector<uint8_t> before = save();
    testsupport::ScratchDir empty_folder;
    std::string error;
    EXPECT_FALSE(adapter->load_content(empty_folder.path().string(), error));
    // The message is the same one the romset loader reports through romset_error.
    EXPECT_EQ(error, romset_error);
    EXPECT_EQ(error.rfind("Missing file ", 0), 0u) << error;
    // Byte-for-byte equal state: the failed load changed nothing in the board.
    EXPECT_TRUE(save() == before);
    run_frames(21, 22);
    // The old game keeps counting frames from where it stood.
    EXPECT_EQ(board_frame_counter, 22u);
}

TEST_F(AdapterTest, ThePictureIsTheBoardsFramebuffer) {
    const qv::VideoFrame frame = adapter->video_frame();
    EXPECT_EQ(frame.pixels, framebuffer);
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 224);
    // 1280 bytes per row for 320 pixels: four bytes per pixel.
    EXPECT_EQ(frame.stride, 1280);
    EXPECT_DOUBLE_EQ(frame.aspect, 4.0 / 3.0);
    EXPECT_EQ(frame.reserved, 0u);
}

TEST_F(AdapterTest, SoundComesOutAsLeftRightPairsInChunksOfAnySize) {
    audio_ring_clear();
    for (int i = 0; i < 3000; ++i) audio_ring_push(int16_t(i), int16_t(-i - 1));
    std::vector<int16_t> out(2 * 3000, 0x5555);
    // Counts are stereo frames, not int16 values; asking for none writes nothing.
    EXPECT_EQ(adapter->audio_samples(out.data(), 0), 0);
    // 2500 frames fill 5000 values, alternating left and right.
    ASSERT_EQ(adapter->audio_samples(out.data(), 2500), 2500);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2 * 2499], 2499);
    EXPECT_EQ(out[2 * 2499 + 1], -2500);
    EXPECT_EQ(out[2 * 2500], 0x5555);  // nothing written past the count
    // Asking for more than the ring holds returns only the 500 frames left, written from the start
    // of the buffer.
    ASSERT_EQ(adapter->audio_samples(out.data(), 8192), 500);
    EXPECT_EQ(out[0], 2500);
    EXPECT_EQ(out[1], -2501);
    // An empty ring gives zero.
    EXPECT_EQ(adapter->audio_samples(out.data(), 8192), 0);
}

TEST_F(AdapterTest, AboutRowsDescribeTheBoardAndThisBuild) {
    // The adapter appends its rows after any already present: 1 + 6 = 7.
    std::vector<qv::InfoRow> rows = {{"Frontend", "kept"}};
    adapter->system_info(rows);
    ASSERT_EQ(rows.size(), 7u);
    char fingerprint[9];
    // The fingerprint is printed as eight uppercase hex digits; the ninth byte holds the
    // terminator.
    std::snprintf(fingerprint, sizeof fingerprint, "%08X", unsigned(romset_fingerprint));
    const std::pair<const char*, std::string> expected[] = {
        {"Frontend", "kept"},
        {"Romset", std::string("brakmor (Ver 2.3O 1994/01/20), fingerprint ") + fingerprint},
        // This test program links no translated pages: the rows say so and give the real counts.
        {"Program code",
         "Motorola 68EC020 run by the built-in 680x0 interpreter (no translated code in this build)"},
        {"Translation", "0 instructions native, 0 via interpreter (the interpreter runs every instruction)"},
        {"Video", "Lumaris: 4 playfields, sprites, pivot/text, line effects, 320x224 @ 58.94 Hz"},
        {"Sound", "68000 + Ensoniq ES5505 (32 voices), 44.1 kHz stereo; ES5510 effects DSP not emulated"},
        {"Saving", "EEPROM high scores; exact save states"},
    };
    // The row count was asserted to be 7, so `expected` is never indexed past its end.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].first);
        EXPECT_EQ(rows[i].value, expected[i].second);
    }
}

}  // namespace
