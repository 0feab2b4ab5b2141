// Decoding of the main CPU's address map, one aligned long at a time. The switch on address bits
// 18-23 (256 KB blocks) keeps the common cases to one jump.
#include "bus/main_bus.h"

#include "bus/io_ports.h"
#include "runtime/rc_runtime.h"
#include "sound/shared_ram.h"
#include "sound/sound_scheduler.h"
#include "video/video_memory.h"

namespace {

constexpr uint32_t OPEN_BUS = 0xFFFFFFFF;

enum : uint32_t {
    BLOCK_ROM_LAST = 0x07,     // 0x000000-0x1FFFFF
    BLOCK_RAM = 0x10,          // 0x400000-0x43FFFF
    BLOCK_PALETTE = 0x11,      // 0x440000-0x447FFF
    BLOCK_IO = 0x12,           // 0x4A0000-0x4A001F
    BLOCK_CONTROL = 0x13,      // 0x4C0000-0x4C0003
    BLOCK_VIDEO = 0x18,        // 0x600000-0x63FFFF
    BLOCK_VIDEO_REGS = 0x19,   // 0x660000-0x66001F
    BLOCK_SHARED = 0x30,       // 0xC00000-0xC007FF
    BLOCK_SOUND_RESET = 0x32,  // 0xC80000 and 0xC80100
};

constexpr uint32_t PALETTE_BASE = 0x440000;
constexpr uint32_t IO_BASE = 0x4A0000;
constexpr uint32_t IO_SIZE = 0x20;
constexpr uint32_t CONTROL_LATCH = 0x4C0000;
constexpr uint32_t VIDEO_REGS_BASE = 0x660000;
constexpr uint32_t SHARED_BASE = 0xC00000;
constexpr uint32_t SOUND_RELEASE = 0xC80000;
constexpr uint32_t SOUND_HOLD = 0xC80100;

// One memory of the video block.
struct Window {
    uint8_t* memory;
    uint32_t offset;  // of the long inside `memory`
};

// 0x600000-0x63FFFF is covered without gaps by six memories.
Window video_window(uint32_t a) {
    if (a < 0x610000) return {sprite_ram, a - 0x600000};
    if (a < 0x61C000) return {playfield_ram, a - 0x610000};
    if (a < 0x61E000) return {text_ram, a - 0x61C000};
    if (a < 0x620000) return {char_ram, a - 0x61E000};
    if (a < 0x630000) return {line_ram, a - 0x620000};
    return {pivot_ram, a - 0x630000};
}

void store_lanes(uint8_t* p, uint32_t value, uint32_t mask) {
    for (int lane = 0; lane < 4; ++lane) {
        const int shift = 24 - 8 * lane;
        if ((mask >> shift) & 0xFF) p[lane] = uint8_t(value >> shift);
    }
}

void write_video_regs(uint32_t a, uint32_t value, uint32_t mask) {
    const uint32_t k = (a - VIDEO_REGS_BASE) / 4;
    uint16_t& high = video_regs[2 * k];
    uint16_t& low = video_regs[2 * k + 1];
    high = uint16_t((high & ~(mask >> 16)) | ((value & mask) >> 16));
    low = uint16_t((low & ~mask) | (value & mask));
}

// The sound CPU is brought up to this moment before anything it could see changes or is read.
void catch_up_sound() { sound_sync(rc_cycles); }

}  // namespace

uint32_t main_bus_read(uint32_t address) {
    const uint32_t a = address & 0xFFFFFC;
    switch (a >> 18) {
        case 0x00:
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x05:
        case 0x06:
        case BLOCK_ROM_LAST: return rc_load32(&program_rom[a]);
        case BLOCK_RAM: return rc_load32(&main_ram[a & (MAIN_RAM_MASK & ~3u)]);
        case BLOCK_PALETTE:
            if (a - PALETTE_BASE < PALETTE_RAM_SIZE) return rc_load32(&palette_ram[a - PALETTE_BASE]);
            return OPEN_BUS;
        case BLOCK_IO:
            if (a - IO_BASE < IO_SIZE) return io_read(a - IO_BASE);
            return OPEN_BUS;
        case BLOCK_VIDEO: {
            const Window w = video_window(a);
            return rc_load32(&w.memory[w.offset]);
        }
        case BLOCK_SHARED:
            if (a - SHARED_BASE < SHARED_RAM_SIZE) {
                catch_up_sound();
                return rc_load32(&shared_ram[a - SHARED_BASE]);
            }
            return OPEN_BUS;
        default: return OPEN_BUS;
    }
}

void main_bus_write(uint32_t address, uint32_t value, uint32_t mask) {
    const uint32_t a = address & 0xFFFFFC;
    switch (a >> 18) {
        case BLOCK_RAM: store_lanes(&main_ram[a & (MAIN_RAM_MASK & ~3u)], value, mask); break;
        case BLOCK_PALETTE:
            if (a - PALETTE_BASE < PALETTE_RAM_SIZE) store_lanes(&palette_ram[a - PALETTE_BASE], value, mask);
            break;
        case BLOCK_IO:
            if (a - IO_BASE < IO_SIZE) io_write(a - IO_BASE, value, mask);
            break;
        case BLOCK_CONTROL:
            if (a == CONTROL_LATCH) control_latch_write(value, mask);
            break;
        case BLOCK_VIDEO: {
            const Window w = video_window(a);
            store_lanes(&w.memory[w.offset], value, mask);
            break;
        }
        case BLOCK_VIDEO_REGS:
            if (a - VIDEO_REGS_BASE < 2 * VIDEO_REG_COUNT) write_video_regs(a, value, mask);
            break;
        case BLOCK_SHARED:
            if (a - SHARED_BASE < SHARED_RAM_SIZE) {
                catch_up_sound();
                store_lanes(&shared_ram[a - SHARED_BASE], value, mask);
            }
            break;
        case BLOCK_SOUND_RESET:
            // Any lane triggers; the value is not looked at.
            if (a == SOUND_RELEASE || a == SOUND_HOLD) {
                catch_up_sound();
                sound_reset_line(a == SOUND_HOLD);
            }
            break;
        default: break;
    }
}
