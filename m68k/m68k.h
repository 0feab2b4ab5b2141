// Public interface of the 680x0 interpreter: one live register file (m68ki_cpu) shared by every
// guest CPU of the process, switched with get/set_context; the board supplies the memory callbacks.
#pragma once

#include <cstdint>

enum : unsigned {
    M68K_CPU_TYPE_INVALID = 0,
    M68K_CPU_TYPE_68000 = 1,
    M68K_CPU_TYPE_68EC020 = 2,
    M68K_CPU_TYPE_COUNT = 3,  // rows of the cycle tables
};

// Answers of cpu_int_ack: take the autovector, or the spurious-interrupt vector.
constexpr uint32_t M68K_INT_ACK_AUTOVECTOR = 0xFFFFFFFFu;
constexpr uint32_t M68K_INT_ACK_SPURIOUS = 0xFFFFFFFEu;

// The register file. Field order and widths from `dar` to `ir`, from `t1_flag` to `pref_data`, and
// `int_level`, `nmi_pending`, `stopped` are stored verbatim in save states: do not reorder them.
//
// Flag encoding: x_flag and c_flag in bit 8, n_flag and v_flag in bit 7, not_z_flag zero when Z is set,
// s_flag 4 when supervisor, m_flag 2 when master, t1_flag/t0_flag nonzero when set, int_mask and
// int_level hold the level << 8. The stack-pointer bank sp[] is indexed by s_flag | (s_flag>>1 & m_flag):
// 0 user, 4 interrupt, 6 master.
struct m68ki_cpu_core {
    uint32_t cpu_type;
    uint32_t dar[16];       // D0-D7, A0-A7 (A7 is the active stack pointer)
    uint32_t dar_save[16];  // copies kept for instruction restart; saved with the state
    uint32_t ppc;           // address of the current instruction
    uint32_t pc;
    uint32_t sp[7];
    uint32_t vbr;
    uint32_t sfc;
    uint32_t dfc;
    uint32_t cacr;
    uint32_t caar;
    uint32_t ir;  // current opcode
    uint32_t t1_flag;
    uint32_t t0_flag;
    uint32_t s_flag;
    uint32_t m_flag;
    uint32_t x_flag;
    uint32_t n_flag;
    uint32_t not_z_flag;
    uint32_t v_flag;
    uint32_t c_flag;
    uint32_t int_mask;
    uint32_t int_level;
    uint32_t stopped;  // bit 0 STOP executed, bit 1 halted
    uint32_t pref_addr;
    uint32_t pref_data;
    uint32_t nmi_pending;  // set when level 7 is newly raised
    uint32_t address_mask;
    uint32_t sr_mask;
    const uint8_t* cyc_instruction;  // base cycles per opcode for this model
    const uint8_t* cyc_exception;    // cycles per exception vector for this model
};

extern m68ki_cpu_core m68ki_cpu;

// Countdown that handlers decrement by their run-time extras; execute loops stop at <= 0.
extern int m68ki_remaining_cycles;
extern int m68ki_initial_cycles;

using m68ki_handler = void (*)();
extern m68ki_handler m68ki_instruction_jump_table[0x10000];

extern uint8_t m68ki_cycles[M68K_CPU_TYPE_COUNT][0x10000];
extern uint8_t m68ki_exception_cycle_table[M68K_CPU_TYPE_COUNT][256];

void m68k_init();
void m68k_set_cpu_type(unsigned cpu_type);
void m68k_pulse_reset();
int m68k_execute(int num_cycles);   // returns cycles used
int m68k_cycles_run();              // cycles used so far by the current m68k_execute
void m68k_set_irq(unsigned level);  // latches the level; taken by m68k_execute
unsigned m68k_get_context(void* dst);
// The status register built from the live register file's flag fields.
unsigned m68k_get_sr();
void m68k_set_context(const void* src);

// Supplied by the program that embeds the interpreter. Addresses arrive masked with address_mask;
// odd addresses are allowed (no address errors are modelled).
unsigned m68k_read_memory_8(unsigned address);
unsigned m68k_read_memory_16(unsigned address);
unsigned m68k_read_memory_32(unsigned address);
void m68k_write_memory_8(unsigned address, unsigned value);
void m68k_write_memory_16(unsigned address, unsigned value);
void m68k_write_memory_32(unsigned address, unsigned value);
// Interrupt acknowledge: returns a vector number, M68K_INT_ACK_AUTOVECTOR or M68K_INT_ACK_SPURIOUS.
int cpu_int_ack(int level);
