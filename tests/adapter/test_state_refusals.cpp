// States the loader must refuse, leaving the running game exactly as it was, and states whose
// out-of-range fields it masks so the game runs on safely.
#include <cmath>
#include <functional>
#include <limits>

#include "bus/io_ports.h"
#include "game_fixture.h"
#include "m68k.h"
#include "runtime/cpu_contexts.h"
#include "runtime/rc_memory.h"
#include "runtime/rc_runtime.h"
#include "state/state_blob.h"
#include "state_blob_layout.h"
#include "timing/frame_timing.h"
#include "video/sprites.h"

namespace {

using namespace blob_layout;

class StateRefusalTest : public GameTest {
protected:
    // A state from frame 45 to craft blobs from, and a running game at frame 90 to protect.
    void SetUp() override {
        GameTest::SetUp();
        run_frames(1, 45);
        at_45 = save();
        sprites_at_45 = size_t(get<int32_t>(at_45, SPRITE_COUNT));
        run_frames(46, 90);
        at_90 = save();
    }

    // The load is refused and the game is exactly as before, and still runs.
    void expect_refused(const std::vector<uint8_t>& state) {
        EXPECT_FALSE(adapter->load_state(state.data(), state.size()));
        EXPECT_TRUE(save() == at_90);
        expect_running();
    }

    // The game advances frame by frame; then it goes back to frame 90 for the next case.
    void expect_running() {
        const uint32_t frame = rc_load32(main_ram + synthetic_game::RAM_FRAME);
        run_frames(91, 93);
        EXPECT_EQ(rc_load32(main_ram + synthetic_game::RAM_FRAME), frame + 3);
        EXPECT_TRUE(adapter->load_state(at_90.data(), at_90.size()));
    }

    // A board in a state its program never made runs its frames, whatever the program makes of it.
    void expect_board_running() {
        const uint64_t frames = board_frame_counter;
        run_frames(91, 93);
        EXPECT_EQ(board_frame_counter, frames + 3);
        EXPECT_TRUE(adapter->load_state(at_90.data(), at_90.size()));
    }

    std::vector<uint8_t> at_45;
    size_t sprites_at_45 = 0;
    std::vector<uint8_t> at_90;
};

TEST_F(StateRefusalTest, OneChangedByteAnywhereFailsTheChecksum) {
    const size_t board_size = at_45.size() - ADAPTER_HEADER;
    for (size_t offset : {size_t(0), size_t(9), MAIN_BOARD + 1000, RC_CYCLES, SOUND_NOW, VOICES + 5,
                          SPRITE_COUNT, cpu_block(sprites_at_45) + 3, board_size - 6, board_size - 1}) {
        SCOPED_TRACE(offset);
        std::vector<uint8_t> state = at_45;
        board(state)[offset] ^= 0x10;
        expect_refused(state);
    }
}

TEST_F(StateRefusalTest, AStateOfAnotherRomsetOrLayoutIsRefused) {
    std::vector<uint8_t> state = at_45;
    state[8] ^= 1;  // the adapter header's fingerprint
    expect_refused(state);

    state = at_45;
    board(state)[8] ^= 1;  // the board blob's fingerprint, checksum made good
    reseal(state);
    expect_refused(state);

    state = at_45;
    state[4] = 2;  // adapter header version
    expect_refused(state);

    state = at_45;
    board(state)[4] = 2;  // board blob version
    reseal(state);
    expect_refused(state);

    state = at_45;
    state[0] ^= 0x20;  // tag
    expect_refused(state);
}

TEST_F(StateRefusalTest, ShortTruncatedOrOverlongStatesAreRefused) {
    for (size_t size = 0; size < ADAPTER_HEADER; ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(adapter->load_state(at_45.data(), size));
    }
    for (size_t size = 0; size < STATE_BLOB_MIN_SIZE; ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(load_state_blob(board(at_45), size));
    }

    // A length in the header that does not match what follows.
    std::vector<uint8_t> state = at_45;
    state.pop_back();
    expect_refused(state);

    // Cut inside the video block, or with bytes after the checksum, each with a good checksum: the
    // main board and the sound board have been read by the time the loader notices, so this is the
    // roll-back at work.
    state.assign(at_45.begin(),
                 at_45.begin() + ptrdiff_t(ADAPTER_HEADER + SPRITE_ENTRIES + 24 * sprites_at_45 + 5000));
    reseal(state);
    expect_refused(state);

    state = at_45;
    state.insert(state.end() - 4, {0, 0, 0, 0});
    reseal(state);
    expect_refused(state);

    // Without its end marker.
    state = at_45;
    board(state)[state.size() - ADAPTER_HEADER - 8] = 'X';
    reseal(state);
    expect_refused(state);
}

// A field out of any range the board produces, with the checksum made good.
struct CraftedField {
    const char* name;
    std::function<void(std::vector<uint8_t>& state, size_t sprites)> craft;
};

TEST_F(StateRefusalTest, ImpossibleCountsClocksAndTimesAreRefused) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const CraftedField cases[] = {
        {"sprite count 1025", [](auto& s, size_t) { put<int32_t>(s, SPRITE_COUNT, 1025); }},
        {"negative sprite count", [](auto& s, size_t) { put<int32_t>(s, SPRITE_COUNT, -1); }},
        {"sprite step", [](auto& s, size_t) { put<int32_t>(s, SPRITE_ENTRIES + SPRITE_X_STEP, 0x7FFFFFFF); }},
        {"sprite position", [](auto& s, size_t) { put<int32_t>(s, SPRITE_ENTRIES + 8, -0x7FFFFFFF); }},
        {"cycle count past the frame", [](auto& s, size_t) { put<int64_t>(s, RC_CYCLES, INT64_MAX); }},
        {"negative cycle count", [](auto& s, size_t) { put<int64_t>(s, RC_CYCLES, -1000000); }},
        {"sound clock far ahead", [](auto& s, size_t) { put<int64_t>(s, SOUND_NOW, int64_t(1) << 62); }},
        {"sound clock far behind", [](auto& s, size_t) { put<int64_t>(s, SOUND_NOW, INT64_MIN); }},
        {"negative frame base", [](auto& s, size_t) { put<int64_t>(s, SOUND_FRAME_BASE, -1); }},
        {"chip tick far ahead", [](auto& s, size_t) { put<int64_t>(s, ES5505_NEXT_TICK, INT64_MAX); }},
        {"timer expiry far ahead",
         [](auto& s, size_t) {
             put<int32_t>(s, DUART_RUNNING, 1);
             put<int64_t>(s, DUART_EXPIRY, int64_t(1) << 40);
         }},
        {"timer expiry far behind",
         [](auto& s, size_t) {
             put<int32_t>(s, DUART_RUNNING, 1);
             put<int64_t>(s, DUART_EXPIRY, INT64_MIN);
         }},
        {"resampler phase not a number", [NaN](auto& s, size_t) { put<double>(s, RESAMPLER_PHASE, NaN); }},
        {"resampler phase huge", [](auto& s, size_t) { put<double>(s, RESAMPLER_PHASE, 1e300); }},
        {"resampler value infinite",
         [](auto& s, size_t) {
             put<float>(s, RESAMPLER_NEWEST_LEFT, std::numeric_limits<float>::infinity());
         }},
    };
    ASSERT_GT(sprites_at_45, 0u);
    for (const CraftedField& field : cases) {
        SCOPED_TRACE(field.name);
        std::vector<uint8_t> state = at_45;
        field.craft(state, sprites_at_45);
        reseal(state);
        expect_refused(state);
    }
}

TEST_F(StateRefusalTest, IndexesAndLevelsOutOfRangeAreMaskedAndTheGameRunsOn) {
    const CraftedField cases[] = {
        {"stack pointer selectors",
         [](auto& s, size_t n) {
             put<uint32_t>(s, cpu_block(n) + CONTEXT_S_FLAG, 0xFFFFFFFF);
             put<uint32_t>(s, cpu_block(n) + CONTEXT_M_FLAG, 0xFFFFFFFF);
             put<uint32_t>(s, cpu_block(n) + SOUND_CONTEXT + CONTEXT_S_FLAG, 0xFFFFFFFF);
         }},
        {"interrupt levels",
         [](auto& s, size_t n) {
             put<uint32_t>(s, cpu_block(n) + CONTEXT_INT_LEVEL, 0xFFFFFFFF);
             put<uint32_t>(s, cpu_block(n) + SOUND_CONTEXT + CONTEXT_INT_LEVEL, 0xFFFFFFFF);
         }},
        {"sprite bank", [](auto& s, size_t n) { put<uint8_t>(s, sprite_bank_at(n), 0xFF); }},
        {"voice volumes and chip registers",
         [](auto& s, size_t) {
             for (size_t v = 0; v < 32; ++v)
                 put<uint32_t>(s, VOICES + 76 * v + VOICE_LEFT_VOLUME, 0xFFFFFFFF);
             put<uint8_t>(s, ES5505_PAGE, 0xFF);
             put<uint8_t>(s, ES5505_ACTIVE, 0xFF);
             put<uint8_t>(s, EVOL_SELECT, 0xFF);
         }},
        {"EEPROM address and state",
         [](auto& s, size_t) {
             put<int32_t>(s, EE_ADDR, 0x7FFFFFFF);
             put<int32_t>(s, EE_STATE, 99);
         }},
    };
    for (const CraftedField& field : cases) {
        SCOPED_TRACE(field.name);
        std::vector<uint8_t> state = at_45;
        field.craft(state, sprites_at_45);
        reseal(state);
        ASSERT_TRUE(adapter->load_state(state.data(), state.size()));
        EXPECT_TRUE(m68ki_cpu.s_flag == 0 || m68ki_cpu.s_flag == 4);
        EXPECT_TRUE(m68ki_cpu.m_flag == 0 || m68ki_cpu.m_flag == 2);
        EXPECT_EQ(m68ki_cpu.int_level & ~0x700u, 0u);
        EXPECT_EQ(sound_context.int_level & ~0x700u, 0u);
        EXPECT_LE(::sprite_bank, 1);
        expect_board_running();
    }
}

TEST_F(StateRefusalTest, ExceptionsThatLeadStraightBackIntoAnExceptionStillEndTheFrame) {
    // Every vector points at an ILLEGAL instruction in work RAM, and the stacks lie in ROM (the pushes
    // are ignored and never reach the table): the frame's first interrupt starts a chain of
    // exceptions that never meets a branch.
    constexpr uint32_t VECTORS = 0x41F000;
    constexpr uint32_t ILLEGAL_AT = 0x41F400;
    std::vector<uint8_t> state = at_45;
    const size_t context = cpu_block(sprites_at_45);
    put<uint32_t>(state, context + CONTEXT_VBR, VECTORS);
    for (size_t stack : {CONTEXT_A7, CONTEXT_SP_BANK + 4 * 4, CONTEXT_SP_BANK + 4 * 6})
        put<uint32_t>(state, context + stack, 0x100000);
    for (uint32_t vector = 0; vector < 256; ++vector) put_ram32(state, VECTORS + 4 * vector, ILLEGAL_AT);
    put_ram32(state, ILLEGAL_AT, 0x4AFC4AFC);
    reseal(state);
    ASSERT_TRUE(adapter->load_state(state.data(), state.size()));

    adapter->run_frame({});
    // The frame ended within a frame's cycles, and the board it left can be saved and loaded.
    EXPECT_GE(rc_cycles, 0);
    EXPECT_LT(rc_cycles, MAIN_CYCLES_PER_FRAME);
    const std::vector<uint8_t> after = save();
    EXPECT_TRUE(adapter->load_state(after.data(), after.size()));
    expect_board_running();
}

TEST_F(StateRefusalTest, TheAdaptersSwitchTimersAreKeptToWhatItCanProduce) {
    // Bytes 16-21 of the adapter header (coin pulses, coin held, test and service timers) are not
    // covered by the board blob's checksum.
    const struct {
        uint8_t stored[6];
        uint8_t loaded[6];
    } cases[] = {
        {{255, 255, 255, 255, 255, 255}, {5, 5, 1, 1, 10, 6}},
        {{6, 0, 2, 0, 11, 7}, {5, 0, 1, 0, 10, 6}},
        {{5, 4, 1, 0, 10, 6}, {5, 4, 1, 0, 10, 6}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> state = at_45;
        std::copy(std::begin(c.stored), std::end(c.stored), state.begin() + 16);
        ASSERT_TRUE(adapter->load_state(state.data(), state.size()));
        const std::vector<uint8_t> loaded = save();
        EXPECT_TRUE(std::equal(std::begin(c.loaded), std::end(c.loaded), loaded.begin() + 16))
            << int(loaded[16]) << " " << int(loaded[17]) << " " << int(loaded[18]) << " " << int(loaded[19])
            << " " << int(loaded[20]) << " " << int(loaded[21]);
    }

    // The test switch of a crafted state is released after at most ten frames.
    std::vector<uint8_t> state = at_45;
    state[20] = 255;
    ASSERT_TRUE(adapter->load_state(state.data(), state.size()));
    run_frames(46, 55);
    adapter->run_frame(scripted_inputs(56));
    EXPECT_EQ(input_words[0] & INPUT_TEST, 0);
}

TEST_F(StateRefusalTest, AnAdapterWithoutContentRefusesEveryState) {
    BrakmorAdapter empty;
    EXPECT_FALSE(empty.load_state(at_45.data(), at_45.size()));
    EXPECT_TRUE(save() == at_90);
}

}  // namespace
