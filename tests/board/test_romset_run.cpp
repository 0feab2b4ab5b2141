// End to end: the test cartridge packed as a 'brakmor' zip, loaded by the romset loader and run for
// half a second of frames, both CPUs entirely in the interpreter.
#include "cartridge_fixture.h"
#include "eeprom/eeprom.h"
#include "romset/romset.h"
#include "romset_writer.h"
#include "scratch_dir.h"
#include "sound/audio_ring.h"
#include "timing/frame_timing.h"

namespace {

TEST(LoadedRomset, RunsFramesFromAZip) {
    testsupport::RomsetContent content;
    content.main_program = testsupport::load_test_binary("cartridge_main");
    content.sound_program = testsupport::load_test_binary("cartridge_sound");
    content.samples = cartridge_samples();
    testsupport::ScratchDir dir;
    const std::filesystem::path zip = dir / "brakmor.zip";
    ASSERT_TRUE(testsupport::write_romset_zip(
        zip, testsupport::romset_members(testsupport::make_rom_images(content))));
    ASSERT_EQ(load_romset(zip.string().c_str()), 1) << romset_error;
    machine_reset();

    constexpr int FRAMES = 30;
    size_t audio_frames = 0;
    int peak = 0;
    int32_t batch[4096];
    for (int i = 0; i < FRAMES; ++i) {
        run_video_frame();
        for (int n; (n = read_audio(batch, 4096)) > 0; audio_frames += size_t(n))
            for (int k = 0; k < n; ++k) peak = std::max(peak, std::abs(int(int16_t(batch[k]))));
    }
    EXPECT_EQ(get_long(main_ram, MAIN_COUNT_LEVEL2), uint32_t(FRAMES));
    EXPECT_EQ(get_long(main_ram, MAIN_COUNT_LEVEL3), uint32_t(FRAMES));
    EXPECT_EQ(eeprom_words[5], 0x1234);
    EXPECT_EQ(get_long(sound_ram, SOUND_STARTS), 1u);
    EXPECT_NEAR(double(get_long(sound_ram, SOUND_TICKS)), FRAMES * 258519.0 / 7620, 2.0);
    EXPECT_NEAR(double(audio_frames) / FRAMES, 748.2, 0.1);
    EXPECT_NEAR(peak, 13950, 140);  // the wave's level, as in the cartridge tests
}

}  // namespace
