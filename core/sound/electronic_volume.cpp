#include "sound/electronic_volume.h"

#include <cmath>

uint8_t evol_level[EVOL_CHANNELS];
uint8_t evol_control[EVOL_CHANNELS];
uint8_t evol_select;
double evol_gain[EVOL_CHANNELS] = {1.0, 1.0, 1.0, 1.0};  // until the first reset programs the device

namespace {

double channel_gain(unsigned control, unsigned level) {
    if (!(control & 0x04)) return 0.0;
    double exponent;  // decibels / 20
    if (control & 0x10) exponent = 0.0;
    else if (control & 0x08)
        exponent = -1.6;
    else
        exponent = -0.5 * (63 - int(level & 0x3F)) / 20.0;
    return std::floor(100.0 * std::pow(10.0, exponent) + 0.5) * 0.03125;
}

void recompute(unsigned channel) {
    evol_gain[channel] = channel_gain(evol_control[channel], evol_level[channel]);
}

}  // namespace

void evol_write(unsigned offset, unsigned high) {
    if (offset == 0) {
        evol_select = uint8_t(high & 3);
        evol_control[evol_select] = uint8_t(high & 0x1F);
    } else {
        evol_level[evol_select & 3] = uint8_t(high & 0x3F);
    }
    recompute(evol_select & 3);
}

void evol_reset() {
    for (int c = 0; c < EVOL_CHANNELS; c++) {
        evol_level[c] = 63;
        evol_control[c] = 0x04;
    }
    evol_select = 0;
    evol_recompute_gains();
}

void evol_recompute_gains() {
    for (unsigned c = 0; c < EVOL_CHANNELS; c++) recompute(c);
}
