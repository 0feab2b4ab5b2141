#include "sound/duart.h"

#include <algorithm>

#include "runtime/cpu_contexts.h"
#include "sound/sound_clock.h"

uint8_t duart_aux_control;
uint8_t duart_irq_mask;
uint8_t duart_irq_status;
uint8_t duart_irq_vector = 0x0F;
uint8_t duart_preset_high;
uint8_t duart_preset_low;
uint8_t duart_stored_byte;
uint8_t duart_toggle;
int32_t duart_running;
int64_t duart_expiry;

namespace {

constexpr uint8_t ACR_TIMER = 0x40;
constexpr uint8_t ACR_SLOW_CLOCK = 0x30;  // both bits: the 250 kHz clock
constexpr uint8_t IRQ_COUNTER = 0x08;
constexpr uint8_t RESET_VECTOR = 0x0F;

bool timer_mode() { return duart_aux_control & ACR_TIMER; }

int64_t counter_rate() { return (duart_aux_control & ACR_SLOW_CLOCK) == ACR_SLOW_CLOCK ? 250000 : 4000000; }

unsigned counter_value(int64_t now) {
    if (!duart_running || now >= duart_expiry) return 0;
    return unsigned(counter_rate() * (duart_expiry - now) / SOUND_CPU_CLOCK);
}

// Cycles for `preset` counts (0 counts as 1), rounded to the nearest cycle.
int64_t period_of(int64_t preset) {
    const int64_t rate = counter_rate();
    return (std::max<int64_t>(preset, 1) * SOUND_CPU_CLOCK + rate / 2) / rate;
}

void start_counter(int64_t now) {
    duart_running = 1;
    duart_expiry = now + duart_period();
}

}  // namespace

int64_t duart_period() { return period_of(duart_preset_high << 8 | duart_preset_low); }

void duart_update_irq() { sound_cpu_set_irq((duart_irq_status & duart_irq_mask) ? DUART_IRQ_LEVEL : 0); }

unsigned duart_read(unsigned r, int64_t now) {
    switch (r) {
        case 1:
        case 9: return 0xFF0C;
        case 4: return 0xFF00;
        case 5: return 0xFF00 | duart_irq_status;
        case 6: return 0xFF00 | ((counter_value(now) >> 8) & 0xFF);
        case 7: return 0xFF00 | (counter_value(now) & 0xFF);
        case 10: return 0xFF61;
        case 12: return 0xFF00 | duart_irq_vector;
        case 13: return 0xFF83;
        case 14:  // start-counter command
            if (timer_mode()) duart_toggle = 0;
            start_counter(now);
            return 0xFFFF;
        case 15:  // stop-counter command; in timer mode the timer keeps running
            if (!timer_mode()) duart_running = 0;
            duart_irq_status &= uint8_t(~IRQ_COUNTER);
            duart_update_irq();
            return 0xFFFF;
        default: return 0xFFFF;
    }
}

void duart_write(unsigned r, unsigned low_byte, int64_t now) {
    const uint8_t l = uint8_t(low_byte);
    switch (r) {
        case 4: {
            const bool was_timer = timer_mode();
            duart_aux_control = l;
            if (!was_timer && timer_mode()) {
                duart_toggle = 0;
                start_counter(now);
            } else if (was_timer && !timer_mode()) {
                duart_running = 0;
            }
            break;
        }
        case 5:
            duart_irq_mask = l;
            duart_update_irq();
            break;
        case 6: duart_preset_high = l; break;
        case 7: duart_preset_low = l; break;
        case 12: duart_irq_vector = l; break;
        case 13: duart_stored_byte = l; break;
        default: break;
    }
}

void duart_expire() {
    if (timer_mode()) {
        // A square wave: the interrupt comes once per full period, on the falling edge.
        duart_toggle ^= 1;
        if (duart_toggle == 0) {
            duart_irq_status |= IRQ_COUNTER;
            duart_update_irq();
        }
        duart_expiry += duart_period();
    } else {
        // The counter keeps running through its whole range.
        duart_irq_status |= IRQ_COUNTER;
        duart_update_irq();
        duart_expiry += period_of(0xFFFF);
    }
}

void duart_reset() {
    duart_toggle = 0;
    duart_irq_status = 0;
    duart_irq_mask = 0;
    duart_aux_control = 0;
    duart_irq_vector = RESET_VECTOR;
    duart_running = 0;
}

void duart_clear() {
    duart_preset_high = 0;
    duart_preset_low = 0;
    duart_stored_byte = 0;
    duart_expiry = 0;
    duart_reset();
}

int sound_int_ack(int level) {
    return level == DUART_IRQ_LEVEL ? int(duart_irq_vector) : int(M68K_INT_ACK_AUTOVECTOR);
}
