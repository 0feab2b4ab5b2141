// The ES5505's register file. Registers 13-15 are global; the others act on voice (page & 31) and
// mean different things on pages 0-31 (voice parameters), 32-63 (filter state) and 64-127.
#include "sound/es5505.h"

namespace {

enum : unsigned {
    REG_CONTROL = 0,
    REG_ACTIVE = 13,
    REG_IRQ_VECTOR = 14,
    REG_PAGE = 15,
    PAGE64_REGISTER = 8,
};

struct Lanes {
    bool high, low;
    uint32_t h, l;  // the written bytes
};

// Replaces `bits` bits of `value` starting at bit `shift` by `field`.
template <typename T> void set_field(T& value, unsigned shift, unsigned bits, uint32_t field) {
    const T mask = T((1u << bits) - 1) << shift;
    value = T((value & ~mask) | (T(field) << shift & mask));
}

// Address registers 2/4/10: bits 18-25 from the low byte, bits 26-30 from the high byte.
void write_address_high(uint64_t& address, const Lanes& w) {
    if (w.low) set_field(address, 18, 8, w.l);
    if (w.high) set_field(address, 26, 5, w.h);
}

// Start and end registers 3/5: bits 7-9 from the top of the low byte, bits 10-17 from the high byte.
void write_loop_address_low(uint64_t& address, const Lanes& w) {
    if (w.low) set_field(address, 7, 3, w.l >> 5);
    if (w.high) set_field(address, 10, 8, w.h);
}

void write_coefficient(uint32_t& k, const Lanes& w) {
    if (w.low) set_field(k, 4, 4, w.l >> 4);
    if (w.high) set_field(k, 8, 8, w.h);
}

// Filter state: the low byte alone, or the whole value from the sign-extended 16-bit word.
void write_filter_state(int32_t& value, const Lanes& w) {
    if (w.low) value = int32_t((uint32_t(value) & ~0xFFu) | w.l);
    if (w.high) value = int16_t(uint16_t(w.h << 8 | (uint32_t(value) & 0xFF)));
}

void write_control(Es5505Voice& v, const Lanes& w) {
    if (w.low) set_field(v.control, 0, 8, w.l);
    if (w.high) set_field(v.control, 8, 4, w.h);
    v.control |= 0xF000;
}

void write_voice(Es5505Voice& v, unsigned reg, const Lanes& w) {
    switch (reg) {
        case 1:
            if (w.low) set_field(v.frequency, 2, 7, w.l >> 1);
            if (w.high) set_field(v.frequency, 9, 8, w.h);
            break;
        case 2: write_address_high(v.start, w); break;
        case 3: write_loop_address_low(v.start, w); break;
        case 4: write_address_high(v.end, w); break;
        case 5: write_loop_address_low(v.end, w); break;
        case 6: write_coefficient(v.k2, w); break;
        case 7: write_coefficient(v.k1, w); break;
        case 8:
            if (w.high) v.left_volume = w.h;
            break;
        case 9:
            if (w.high) v.right_volume = w.h;
            break;
        case 10: write_address_high(v.position, w); break;
        case 11:
            if (w.low) set_field(v.position, 2, 8, w.l);
            if (w.high) set_field(v.position, 10, 8, w.h);
            break;
        default: break;
    }
}

int32_t* filter_state(Es5505Voice& v, unsigned reg) {
    switch (reg) {
        case 1: return &v.o4;
        case 2: return &v.o3;
        case 3: return &v.o3_prev;
        case 4: return &v.o2;
        case 5: return &v.o2_prev;
        case 6: return &v.o1;
        default: return nullptr;
    }
}

uint32_t read_voice(const Es5505Voice& v, unsigned reg) {
    switch (reg) {
        case 1: return uint32_t(v.frequency >> 1);
        case 2: return uint32_t(v.start >> 18);
        case 3: return uint32_t(v.start >> 2);
        case 4: return uint32_t(v.end >> 18);
        case 5: return uint32_t(v.end >> 2);
        case 6: return v.k2;
        case 7: return v.k1;
        case 8: return v.left_volume << 8;
        case 9: return v.right_volume << 8;
        case 10: return uint32_t(v.position >> 18);
        case 11: return uint32_t(v.position >> 2);
        default: return 0;
    }
}

unsigned voice_of_page() { return es5505_page & 31u; }

}  // namespace

unsigned es5505_read(unsigned reg) {
    reg &= 15;
    switch (reg) {
        case REG_ACTIVE: return es5505_active_minus_one;
        case REG_IRQ_VECTOR: {
            const unsigned vector = es5505_irq_vector;
            es5505_irq_vector = ES5505_NO_IRQ;
            return vector;
        }
        case REG_PAGE: return es5505_page;
        default: break;
    }
    const unsigned page = es5505_page & 0x7F;
    if (page >= 64) return reg == PAGE64_REGISTER ? (es5505_page64_register | 0x07F8u) : 0;

    const unsigned index = voice_of_page();
    Es5505Voice& v = es5505_voices[index];
    if (reg == REG_CONTROL) return (v.control | 0xF000) & 0xFFFF;
    if (page < 32) return read_voice(v, reg) & 0xFFFF;

    // A stopped voice shows the raw sample under its position in O1.
    if (reg == 6 && (v.control & ES5505_STOPPED))
        v.o1 = es5505_sample(uint32_t(v.position >> ES5505_FRACTION_BITS) + es5505_bank_base(index));
    const int32_t* state = filter_state(v, reg);
    return state ? uint32_t(*state) & 0xFFFF : 0;
}

void es5505_write(unsigned reg, unsigned data, unsigned lanes) {
    const Lanes w{(lanes & 0xFF00) != 0, (lanes & 0x00FF) != 0, (data >> 8) & 0xFF, data & 0xFF};
    reg &= 15;
    switch (reg) {
        case REG_ACTIVE:
            if (w.low) es5505_active_minus_one = uint8_t(w.l & 0x1F);
            return;
        case REG_IRQ_VECTOR: return;
        case REG_PAGE:
            if (w.low) es5505_page = uint8_t(w.l & 0x7F);
            return;
        default: break;
    }
    const unsigned page = es5505_page & 0x7F;
    if (page >= 64) {
        if (reg == PAGE64_REGISTER) {
            if (w.high) set_field(es5505_page64_register, 11, 5, w.h >> 3);
            if (w.low) set_field(es5505_page64_register, 0, 3, w.l);
        }
        return;
    }

    Es5505Voice& v = es5505_voices[voice_of_page()];
    if (reg == REG_CONTROL) {
        write_control(v, w);
    } else if (page < 32) {
        write_voice(v, reg, w);
    } else if (int32_t* state = filter_state(v, reg)) {
        write_filter_state(*state, w);
    }
}
