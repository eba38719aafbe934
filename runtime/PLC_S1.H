/*
 * PLC_S1.H - Vorel runtime for 8051 boards, built with SDCC.
 *
 * Vorel copies this file in front of the C lines it makes from a ladder
 * program ("_LD (_X0_)", "_MOV (100,_D5)" ...).  The compiler driver
 * C51.exe of Vorel's SDCC tool chain reads those lines, keeps only the
 * devices the program uses, writes the rung logic as bit instructions and
 * one small C function per applied instruction (see runtime/README.md).
 *
 * ========================================================================
 *  BOARD MAP - edit this section for your board
 * ========================================================================
 * Chips: GENERIC_8051 (4 KB flash, 128 B RAM), GENERIC_8052 (8 KB, 256 B),
 * GENERIC_8052_64K (64 KB, 256 B), STC89C52RC, STC12C5A60S2, STC15W4K56S4,
 * STC8H8K64U.  The chip sets the
 * flash and RAM the build may use and the timer clock (12T or 1T).
 */
#define PLC_CHIP           GENERIC_8052
#define PLC_XTAL_HZ        11059200UL   /* crystal frequency */

/* Inputs: one port per group of eight X (X0-X7, X10-X17, ...).  A board
 * whose inputs pull the pin low when on sets PLC_X_INVERT to 0xFF. */
#define PLC_X_COUNT        8            /* 8, 16, 24 or 32 */
#define PLC_X_PORT0        P1           /* X0-X7   */
#define PLC_X_PORT1        P3           /* X10-X17 (only with PLC_X_COUNT > 8) */
#define PLC_X_PORT2        P0           /* X20-X27 */
#define PLC_X_PORT3        P3           /* X30-X37 */
#define PLC_X_INVERT       0x00

/* Input interrupts (I labels after FEND): the X input wired to the INT0 pin
 * P3.2 and the one wired to INT1 P3.3; that input's contact reads the pin.
 * The pins interrupt on their falling edge only: that is the input turning
 * on where its bit of PLC_X_INVERT is set (I001, I101), turning off where it
 * is not (I000, I100).  Timer interrupts (I610-I899) need no pin. */
/* #define PLC_INT0_X      0 */         /* X0: I000 or I001 */
/* #define PLC_INT1_X      1 */         /* X1: I100 or I101 */

/* Outputs: one port per group of eight Y; PLC_Y_INVERT 0xFF for outputs
 * that are on when the pin is low. */
#define PLC_Y_COUNT        8            /* 8, 16, 24 or 32 */
#define PLC_Y_PORT0        P2           /* Y0-Y7   */
#define PLC_Y_PORT1        P0           /* Y10-Y17 (only with PLC_Y_COUNT > 8) */
#define PLC_Y_PORT2        P0
#define PLC_Y_PORT3        P0
#define PLC_Y_INVERT       0x00

/* The serial line: P3.0 (RXD) and P3.1 (TXD) carry every download to the
 * board's loader, so no X or Y may use them (X10/X11 on P3 do not build).
 * While the program runs PC tools and panels read and write the devices
 * the program uses through it:
 *   FX      the FX programming port's protocol (9600 baud 7E1, as an FX1N's);
 *   MODBUS  a Modbus RTU slave (modbus/slave.h; the map in runtime/README.md);
 *   NONE    no service: it costs nothing and the UART stays silent (X or Y on
 *           P3.0/P3.1 then only on a board that downloads another way).
 * Older board maps say 1 (FX) or 0 (NONE).  The baud rate takes timer 1, or
 * timer 2 on a chip with the 8052's: PWM, PLSY or SPD on that timer does
 * not build. */
#define PLC_SERIAL         FX
#define PLC_SERIAL_TIMER   1
/* Modbus: the slave's address (1-247), baud rate (9600, 19200, 38400, 57600
 * or 115200, which the crystal must make within 2 % on the baud timer),
 * parity (EVEN, ODD, or NONE with two stop bits), and the pin that enables
 * an RS485 driver (P0_0-P3_7), high while the reply is on the line. */
#define PLC_MODBUS_ADDRESS 1
#define PLC_MODBUS_BAUD    9600
#define PLC_MODBUS_PARITY  EVEN
/* #define PLC_RS485_DE       P3_7 */

/* Watchdog refresh for WDT and the end of each scan; a plain 8052 has none. */
#define PLC_WDT_REFRESH()

/* Pulse output and speed input: PWM and PLSY each take a timer (1, or 2 on
 * an 8052 - not a 1T STC chip) and drive one Y on the pin the output map
 * gives it; SPD counts falling edges on a counter's input (1: pin T1, P3.5;
 * 2: pin T2, P1.0 on an 8052) and the program names that input as the X
 * given here.  Timer 0 is the 1 ms tick.  A program whose PWM, PLSY or SPD
 * names another Y or X, or two of them on one timer, does not build. */
#define PLC_PWM_TIMER      2
#define PLC_PWM_Y          0            /* Y0 */
#define PLC_PLSY_TIMER     1
#define PLC_PLSY_Y         1            /* Y1 */
#define PLC_SPD_COUNTER    1            /* timer 1 as a counter, so not with PLSY */
#define PLC_SPD_X          15           /* X15: T1 is P3.5, X15's pin by the input map */
/* ======================== end of the board map ======================== */

#include <8052.h>

/* ---- program layout ---- */
/* C51.exe writes here what the program uses: PLC_CYCLE_CLOCKS (12 or 1),
 * PLC_WORDS_IN (__idata or __xdata), the bits "plc_X0", "plc_M1000" ...,
 * the word array plc_w[], PLC_USES_<name> for each instruction and special
 * device in use, and PLC_D8000 ... for the special data registers used. */

/*
 * Special devices with a meaning: M8000 on, M8001 off, M8002 on in the
 * first scan only, M8003 off in the first scan only, M8011/M8012/M8013/
 * M8014 clocks of 10 ms, 100 ms, 1 s, 1 min; M8020 zero, M8021 borrow,
 * M8022 carry of ADD and SUB; M8034 on keeps every output off; M8050-
 * M8058 on drop the requests of interrupt programs (fx/interrupts.h); M8200-
 * M8234 on make C200-C234 count down.  D8000
 * watchdog time (200 ms at start, the program may change it), D8010/D8011/
 * D8012 scan time, shortest, longest (0.1 ms).  Every other M8xxx/D8xxx is
 * plain storage.
 */

/* ---- operands ------------------------------------------------------------
 * C51.exe rewrites each operand of an applied instruction into one of these
 * forms; PLC_GET16/32 read it, PLC_PUT16/32 write it, by its letter:
 *   PLC_K(v) constant      PLC_W(i) word plc_w[i]     PLC_L(i) 32-bit counter
 *   PLC_G(g) digit group or run of bits, read by plc_g<g>(), written by plc_p<g>()
 *   PLC_B(b) one bit device */
#define PLC_K(v)               (K, v)
#define PLC_W(i)               (W, i)
#define PLC_L(i)               (L, i)
#define PLC_G(g)               (G, g)
#define PLC_B(b)               (B, b)
#define PLC_UNPACK(...)        __VA_ARGS__
#define PLC_GET16(x)           PLC_GET16_ x
#define PLC_GET16_(kind, i)    PLC_GET16_##kind(i)
#define PLC_GET16_K(v)         ((int)(v))
#define PLC_GET16_W(i)         plc_w[i]
#define PLC_GET16_L(i)         plc_w[i]
#define PLC_GET16_G(g)         ((int)plc_g##g())
#define PLC_GET32(x)           PLC_GET32_ x
#define PLC_GET32_(kind, i)    PLC_GET32_##kind(i)
#define PLC_GET32_K(v)         ((long)(v))
#define PLC_GET32_W(i)         (*(PLC_WORDS_IN long *)&plc_w[i])
#define PLC_GET32_L            PLC_GET32_W
#define PLC_GET32_G(g)         plc_g##g()
#define PLC_PUT16(x, v)        PLC_PUT16_(PLC_UNPACK x, v)
#define PLC_PUT16_(...)        PLC_PUT16__(__VA_ARGS__)
#define PLC_PUT16__(kind, i, v) PLC_PUT16_##kind(i, v)
#define PLC_PUT16_W(i, v)      (plc_w[i] = (v))
#define PLC_PUT16_L(i, v)      (PLC_GET32_W(i) = (v))
#define PLC_PUT16_G(g, v)      plc_p##g(v)
#define PLC_PUT32(x, v)        PLC_PUT32_(PLC_UNPACK x, v)
#define PLC_PUT32_(...)        PLC_PUT32__(__VA_ARGS__)
#define PLC_PUT32__(kind, i, v) PLC_PUT32_##kind(i, v)
#define PLC_PUT32_W(i, v)      (PLC_GET32_W(i) = (v))
#define PLC_PUT32_L            PLC_PUT32_W
#define PLC_PUT32_G(g, v)      plc_p##g(v)
/* what_W(i, ...), what_L or what_G(g, ...) by the form of operand x: for
 * results that words and digit groups take differently. */
#define PLC_BY_FORM(x, what, ...)         PLC_BY_FORM_(what, PLC_UNPACK x, __VA_ARGS__)
#define PLC_BY_FORM_(...)                 PLC_BY_FORM__(__VA_ARGS__)
#define PLC_BY_FORM__(what, kind, i, ...) what##_##kind(i, __VA_ARGS__)
#define PLC_BIT(x)             PLC_BIT_ x
#define PLC_BIT_(kind, b)      b

/* An operation error (an operand out of range, a zero divisor): M8067
 * latches and D8067 gets 6706, the FX code for an operand's value out of
 * range, where the program names them; the instruction leaves its
 * destination unchanged. */
#ifdef PLC_USES_M8067
#define PLC_ERROR_FLAG()       (plc_M8067 = 1)
#else
#define PLC_ERROR_FLAG()       ((void)0)
#endif
#ifdef PLC_D8067
#define PLC_ERROR_CODE()       (PLC_D8067 = 6706)
#else
#define PLC_ERROR_CODE()       ((void)0)
#endif
#define PLC_OPERATION_ERROR()  (PLC_ERROR_FLAG(), PLC_ERROR_CODE())

/* Runtime bits: the coil state handed to timers and counters. */
__bit plc_en;
#if PLC_WORD_COUNT > 0
PLC_WORDS_IN int plc_w[PLC_WORD_COUNT];
#endif

/* Written by C51.exe after the runtime: the rung logic, the input and
 * output images, the digit groups. */
void plc_program(void) __naked;
void plc_read_inputs(void) __naked;
void plc_write_outputs(void) __naked;

/* ---- the clock --------------------------------------------------------- */
#define PLC_T0_RELOAD     (65536UL - PLC_XTAL_HZ / PLC_CYCLE_CLOCKS / 1000UL)
#define PLC_T0_NEXT       (PLC_T0_RELOAD + 12)   /* 12: cycles timer 0 stands in plc_tick (s51) */
__sfr __at(0x8E) PLC_AUXR;              /* STC chips: bit 7 runs timer 0 at 1T */
#ifdef PLC_PORTS_START_INPUT
__sfr __at(0x94) PLC_P0M0; __sfr __at(0x93) PLC_P0M1; __sfr __at(0x92) PLC_P1M0; __sfr __at(0x91) PLC_P1M1;
__sfr __at(0x96) PLC_P2M0; __sfr __at(0x95) PLC_P2M1; __sfr __at(0xB2) PLC_P3M0; __sfr __at(0xB1) PLC_P3M1;
__sfr __at(0xB4) PLC_P4M0; __sfr __at(0xB3) PLC_P4M1; __sfr __at(0xCA) PLC_P5M0; __sfr __at(0xC9) PLC_P5M1;
#endif
/* The tick counts the steps of each time base and where the clock stands
 * within 10 ms, 100 ms, 1 s and 1 min, so that the scan only copies them:
 * an 8051 divides in library calls of hundreds of cycles. */
#define PLC_T100MS 0
#define PLC_T10MS  1
#define PLC_T1MS   2
volatile __data unsigned int plc_steps[3];   /* 100 ms, 10 ms, 1 ms steps not yet taken by the scan */
__data unsigned int plc_elapsed[3];          /* the same, of the last scan */
volatile __data unsigned char plc_in10ms, plc_in100ms, plc_in1s, plc_in1min;   /* 1 ms, 10 ms, 100 ms, 1 s steps */
__bit plc_first = 1;
#ifdef PLC_USES_TIMER_STEPS
__bit plc_step100, plc_step10;              /* the base stepped in the last scan: C51.exe's timers count only then */
#endif
/* The scan copies only the bases its program reads: 100 ms and 10 ms for
 * timers, TTMR and STMR, 1 ms for 1 ms timers, PID, HOUR, SPD and the scan
 * times D8010-D8012 (each computed only where the program names it). */
#if defined(PLC_D8010) || defined(PLC_D8011) || defined(PLC_D8012)
#define PLC_SCAN_TIMES
#endif
#if defined(PLC_USES_TIMERS) || defined(PLC_USES_TIMER_STEPS) || defined(PLC_USES_TTMR) || defined(PLC_USES_STMR)
#define PLC_KEEPS_BASES
#endif
#if defined(PLC_USES_TIMERS) || defined(PLC_USES_PID) || defined(PLC_USES_HOUR) || defined(PLC_USES_DHOUR) || \
    defined(PLC_USES_SPD) || defined(PLC_SCAN_TIMES)
#define PLC_KEEPS_MS
#endif
#ifdef PLC_USES_SPD
__data unsigned int plc_last_ms;             /* ms at the start of the scan, for SPD's window */
#endif

/* Interrupt programs (fx/interrupts.h): they never run while the main
 * program is in C code, which the scan's bookkeeping is too. */
#ifdef PLC_USES_INTERRUPTS
void plc_pending(void);
void plc_interrupts_start(void);
void plc_timer_interrupts(void);
#define PLC_ENTER_C()      (plc_busy = 1)
#define PLC_LEAVE_C()      { plc_busy = 0; if (plc_pend) plc_pending(); }
#else
#define PLC_ENTER_C()
#define PLC_LEAVE_C()
#endif

/* ---- the serial line ---------------------------------------------------
 * The FX programming-port service with PLC_SERIAL FX, the Modbus slave with
 * PLC_SERIAL MODBUS (C51.exe then defines PLC_SERIAL_FX or _MODBUS): a
 * frame that came during the scan is carried out before the outputs are
 * written, so what it writes to a Y reaches the pin at once (and an X is
 * read from its pin again in the next scan).  The hooks are empty without
 * a service. */
#include "fx/serial.h"
#include "modbus/slave.h"
#ifndef PLC_SERIAL_START
#define PLC_SERIAL_START()
#define PLC_SERIAL_END()
#endif
#ifndef PLC_SERIAL_TICK
#define PLC_SERIAL_TICK()
#endif

void plc_tick(void) __interrupt(1)
{
    /* The reload adds to what the timer counted since it overflowed: the
     * time to get here (and to save registers, all of them in a program with
     * timer interrupts) would otherwise make each millisecond longer. */
    TR0 = 0;
    TL0 += (unsigned char)PLC_T0_NEXT;
    TH0 += (unsigned char)(PLC_T0_NEXT >> 8) + (TL0 < (unsigned char)PLC_T0_NEXT);   /* with the carry */
    TR0 = 1;
    if (TH0 < (unsigned char)(PLC_T0_NEXT >> 8))
        TF0 = 1;        /* the sum wrapped: over a tick late, the next one is due at once */
    plc_steps[PLC_T1MS]++;
    if (++plc_in10ms == 10) {
        plc_in10ms = 0;
        plc_steps[PLC_T10MS]++;
        if (++plc_in100ms == 10) {
            plc_in100ms = 0;
            plc_steps[PLC_T100MS]++;
#if defined(PLC_USES_M8013) || defined(PLC_USES_M8014)
            if (++plc_in1s == 10) {
                plc_in1s = 0;
                if (++plc_in1min == 60)
                    plc_in1min = 0;
            }
#endif
        }
    }
    PLC_SERIAL_TICK();
#ifdef PLC_TIMER0_PROGRAM
    plc_timer_interrupts();
#endif
}

/* ---- timers and counters ------------------------------------------------
 * OUT T: T0-T199 count 100 ms, T200-T245 10 ms, T246-T249 1 ms and T250-
 * T255 100 ms keep their value while the coil is off (RST clears them). */
#define PLC_OUT_T(contact, value, base, keep, set) \
    contact = plc_timer(&PLC_GET16(value), PLC_GET16(set), base, keep)
#ifdef PLC_USES_TIMERS
static unsigned char plc_timer(PLC_WORDS_IN int *v, int set, unsigned char base, unsigned char keep)
{
    unsigned int step = plc_elapsed[base];
    if (!plc_en) {
        if (!keep)
            *v = 0;
    } else if (*v < set) {
        *v = step >= (unsigned int)(set - *v) ? set : *v + (int)step;
    }
    return *v >= set && (plc_en || keep);
}
#endif

/* OUT C: C0-C199 count rising edges up to the set value (K0 counts as K1),
 * C200-C255 count 32-bit, C200-C234 down while their M8200-M8234 is on
 * (`down`, 0 for C235-C255), wrapping around at
 * the ends of the range.  `last` is the coil of the last scan. */
#define PLC_OUT_C16(contact, last, value, set) \
    contact = plc_count16(&PLC_GET16(value), PLC_GET16(set), last), last = plc_en
#define PLC_OUT_C32(contact, last, down, value, set) \
    contact = plc_count32(&PLC_GET32(value), PLC_GET32(set), last, down), last = plc_en
#ifdef PLC_USES_C16
static unsigned char plc_count16(PLC_WORDS_IN int *v, int set, unsigned char last)
{
    if (set < 1)
        set = 1;
    if (plc_en && !last && *v < set)
        ++*v;
    return *v >= set;
}
#endif
#ifdef PLC_USES_C32
static unsigned char plc_count32(PLC_WORDS_IN long *v, long set, unsigned char last, unsigned char down)
{
    if (plc_en && !last)
        *v = (long)((unsigned long)*v + (down ? 0xFFFFFFFFUL : 1UL));
    return *v >= set;
}
#endif

/* ---- applied instructions ----------------------------------------------
 * The function of each line runs only while its rung is on (pulse forms:
 * on its rising edge), so each macro only says what the instruction does.
 * The D form works on 32 bits. */
#define _MOV(s, d)          PLC_PUT16(d, PLC_GET16(s));
#define _DMOV(s, d)         PLC_PUT32(d, PLC_GET32(s));
#define _ADD(a, b, d)       PLC_PUT16(d, plc_add16(PLC_GET16(a), PLC_GET16(b)));
#define _DADD(a, b, d)      PLC_PUT32(d, plc_add32(PLC_GET32(a), PLC_GET32(b), 0));
#define _SUB(a, b, d)       PLC_PUT16(d, plc_add16(PLC_GET16(a), -(long)PLC_GET16(b)));
#define _DSUB(a, b, d)      PLC_PUT32(d, plc_add32(PLC_GET32(a), PLC_GET32(b), 1));
#define _INC(d)             PLC_PUT16(d, PLC_GET16(d) + 1);
#define _DINC(d)            PLC_PUT32(d, PLC_GET32(d) + 1);
#define _DEC(d)             PLC_PUT16(d, PLC_GET16(d) - 1);
#define _DDEC(d)            PLC_PUT32(d, PLC_GET32(d) - 1);
#define _WAND(a, b, d)      PLC_PUT16(d, PLC_GET16(a) & PLC_GET16(b));
#define _DWAND(a, b, d)     PLC_PUT32(d, PLC_GET32(a) & PLC_GET32(b));
#define _WOR(a, b, d)       PLC_PUT16(d, PLC_GET16(a) | PLC_GET16(b));
#define _DWOR(a, b, d)      PLC_PUT32(d, PLC_GET32(a) | PLC_GET32(b));
#define _WXOR(a, b, d)      PLC_PUT16(d, PLC_GET16(a) ^ PLC_GET16(b));
#define _DWXOR(a, b, d)     PLC_PUT32(d, PLC_GET32(a) ^ PLC_GET32(b));
#define _NEG(d)             PLC_PUT16(d, -PLC_GET16(d));
#define _DNEG(d)            PLC_PUT32(d, -PLC_GET32(d));
/* BCD above 9999 (99999999) or below 0: operation error M8067, D stays. */
#define _BCD(s, d)          PLC_PUT16(d, plc_bcd(PLC_GET16(s), 9999, PLC_GET16(d)));
#define _DBCD(s, d)         PLC_PUT32(d, plc_bcd(PLC_GET32(s), 99999999L, PLC_GET32(d)));
/* BIN reads its source as unsigned: H9999 is 9999, not a negative number.
 * A digit above 9 is not BCD: operation error, D stays. */
#define _BIN(s, d)          PLC_PUT16(d, plc_bin(PLC_GET16(s) & 0xFFFFL, PLC_GET16(d)));
#define _DBIN(s, d)         PLC_PUT32(d, plc_bin(PLC_GET32(s), PLC_GET32(d)));
/* CMP and ZCP write three bits: C51.exe hands them over as a group. */
#define _CMP(a, b, d)       PLC_PUT16(d, plc_cmp(PLC_GET16(a), PLC_GET16(b)));
#define _DCMP(a, b, d)      PLC_PUT16(d, plc_cmp(PLC_GET32(a), PLC_GET32(b)));
#define _ZCP(lo, hi, s, d)  PLC_PUT16(d, plc_zcp(PLC_GET16(lo), PLC_GET16(hi), PLC_GET16(s)));
#define _DZCP(lo, hi, s, d) PLC_PUT16(d, plc_zcp(PLC_GET32(lo), PLC_GET32(hi), PLC_GET32(s)));
/* MUL: 32-bit product at d, d+1; DMUL: 64-bit product at d ... d+3.  A
 * digit group as d takes the low bits. */
#define _MUL(a, b, d)       PLC_PUT32(d, (long)PLC_GET16(a) * PLC_GET16(b));
#define _DMUL(a, b, d)      PLC_BY_FORM(d, PLC_DMUL, PLC_GET32(a), PLC_GET32(b))
#define PLC_DMUL_W(i, a, b) plc_mul32(a, b, (PLC_WORDS_IN long *)&plc_w[i]);
#define PLC_DMUL_L          PLC_DMUL_W
#define PLC_DMUL_G(g, a, b) plc_p##g((long)((unsigned long)(a) * (unsigned long)(b)));
/* DIV: quotient at d, remainder at d+1 (DDIV: d, d+1 and d+2, d+3); a digit
 * group as d gets the quotient alone.  A zero divisor is an operation error
 * that leaves d unchanged. */
#define _DIV(a, b, d)       PLC_BY_FORM(d, PLC_DIV, int, plc_div16, PLC_GET16(a), PLC_GET16(b))
#define _DDIV(a, b, d)      PLC_BY_FORM(d, PLC_DIV, long, plc_div32, PLC_GET32(a), PLC_GET32(b))
#define PLC_DIV_W(i, type, f, a, b) f(a, b, (PLC_WORDS_IN type *)&plc_w[i]);
#define PLC_DIV_L           PLC_DIV_W
#define PLC_DIV_G(g, type, f, a, b) plc_p##g(f##_quotient(a, b, plc_g##g()));
#define _ALT(d)             PLC_BIT(d) = !PLC_BIT(d);
#define _WDT                PLC_WDT_REFRESH();
/* ZRST: C51.exe writes the clearing of the range itself. */

/* Compare contacts: the value of the contact (AND and OR forms alike),
 * non-zero when on.  They share plc_cmp: C comparisons would each take a
 * bit of the bit-addressable RAM for SDCC's temporaries. */
#define _LD_EQ(a, b)        (plc_cmp(PLC_GET16(a), PLC_GET16(b)) & 2)
#define _LD_NE(a, b)        (plc_cmp(PLC_GET16(a), PLC_GET16(b)) & 5)
#define _LD_GT(a, b)        (plc_cmp(PLC_GET16(a), PLC_GET16(b)) & 1)
#define _LD_LT(a, b)        (plc_cmp(PLC_GET16(a), PLC_GET16(b)) & 4)
#define _LD_GE(a, b)        (plc_cmp(PLC_GET16(a), PLC_GET16(b)) & 3)
#define _LD_LE(a, b)        (plc_cmp(PLC_GET16(a), PLC_GET16(b)) & 6)
#define _DLD_EQ(a, b)       (plc_cmp(PLC_GET32(a), PLC_GET32(b)) & 2)
#define _DLD_NE(a, b)       (plc_cmp(PLC_GET32(a), PLC_GET32(b)) & 5)
#define _DLD_GT(a, b)       (plc_cmp(PLC_GET32(a), PLC_GET32(b)) & 1)
#define _DLD_LT(a, b)       (plc_cmp(PLC_GET32(a), PLC_GET32(b)) & 4)
#define _DLD_GE(a, b)       (plc_cmp(PLC_GET32(a), PLC_GET32(b)) & 3)
#define _DLD_LE(a, b)       (plc_cmp(PLC_GET32(a), PLC_GET32(b)) & 6)

/* ---- helpers of the applied instructions, each only when used ---------- */
#if defined(PLC_USES_ADD) || defined(PLC_USES_SUB)
/* 16-bit sum with FX's flags: M8022 carry above 32767, M8021 borrow below
 * -32768 (the result wraps), M8020 zero. */
static int plc_add16(long a, long b)
{
    long r = a + b;
#ifdef PLC_USES_FLAGS
    plc_M8022 = r > 32767;
    plc_M8021 = r < -32768;
    plc_M8020 = (int)r == 0;
#endif
    return (int)r;
}
#endif
#if defined(PLC_USES_DADD) || defined(PLC_USES_DSUB)
/* 32-bit sum or difference with the same flags: carry above 2147483647,
 * borrow below -2147483648, zero. */
static long plc_add32(long a, long b, unsigned char subtract)
{
    long r = (long)(subtract ? (unsigned long)a - (unsigned long)b : (unsigned long)a + (unsigned long)b);
#ifdef PLC_USES_FLAGS
    unsigned char bNegative = (b < 0) != subtract;   /* the sign of what is added */
    plc_M8022 = a >= 0 && !bNegative && r < 0;
    plc_M8021 = a < 0 && bNegative && r >= 0;
    plc_M8020 = r == 0;
#endif
    return r;
}
#endif
#if defined(PLC_USES_CMP) || defined(PLC_USES_DCMP) || defined(PLC_USES_COMPARE)
/* Bits from the first: greater, equal, less. */
static unsigned char plc_cmp(long a, long b) __reentrant
{
    return a > b ? 1 : a == b ? 2 : 4;
}
#endif
#if defined(PLC_USES_ZCP) || defined(PLC_USES_DZCP)
/* Bits from the first: below, inside, above the zone [lo, hi]; an upper
 * limit below the lower one counts as equal to it. */
static unsigned char plc_zcp(long lo, long hi, long s) __reentrant
{
    return s < lo ? 1 : s > hi && s > lo ? 4 : 2;
}
#endif
#if defined(PLC_USES_BCD) || defined(PLC_USES_DBCD)
/* BCD of 0-largest, in halves of four digits so that one 32-bit division is
 * enough: those are slow here. */
static unsigned int plc_bcd4(unsigned int v) __reentrant
{
    unsigned int r = 0;
    unsigned char shift = 0;
    for (; v; shift += 4, v /= 10)
        r |= (v % 10) << shift;
    return r;
}

static long plc_bcd(long v, long largest, long d) __reentrant
{
    if (v < 0 || v > largest) {
        PLC_OPERATION_ERROR();
        return d;
    }
    if (v < 10000)
        return plc_bcd4((unsigned int)v);
    return (long)plc_bcd4((unsigned int)(v / 10000)) << 16 | plc_bcd4((unsigned int)(v % 10000));
}
#endif
#if defined(PLC_USES_BIN) || defined(PLC_USES_DBIN)
static long plc_bin(long v, long d) __reentrant
{
    long r = 0, scale = 1;
    for (; v; v = (unsigned long)v >> 4, scale *= 10) {
        if ((v & 15) > 9) {
            PLC_OPERATION_ERROR();
            return d;
        }
        r += (v & 15) * scale;
    }
    return r;
}
#endif
/* DIV and DDIV: quotient at d, remainder after it; name_quotient: the
 * quotient alone, or d as it was.  A zero divisor is an operation error.
 * One definition for both widths: 16-bit division is far faster than
 * 32-bit on the 8051. */
#define PLC_DIVIDE(name, type) \
    static void name(type a, type b, PLC_WORDS_IN type *d) __reentrant \
    { \
        if (b == 0) { \
            PLC_OPERATION_ERROR(); \
            return; \
        } \
        d[0] = a / b; \
        d[1] = a % b; \
    } \
    static type name##_quotient(type a, type b, type d) __reentrant \
    { \
        if (b == 0) { \
            PLC_OPERATION_ERROR(); \
            return d; \
        } \
        return a / b; \
    }
#ifdef PLC_USES_DIV
PLC_DIVIDE(plc_div16, int)
#endif
#ifdef PLC_USES_DDIV
PLC_DIVIDE(plc_div32, long)
#endif
#ifdef PLC_USES_DMUL
/* The 64-bit product, low half in d[0], built byte by byte: SDCC has no
 * 64-bit multiply for the 8051. */
static void plc_mul32(long a, long b, PLC_WORDS_IN long *d) __reentrant
{
    unsigned char negative = (a < 0) != (b < 0), i, j, r[8];
    unsigned int t;
    if (a < 0) a = (long)(0 - (unsigned long)a);
    if (b < 0) b = (long)(0 - (unsigned long)b);
    for (i = 0; i < 8; i++)
        r[i] = 0;
    for (i = 0; i < 4; i++) {
        t = 0;
        for (j = 0; j < 4; j++) {
            t += (unsigned int)(unsigned char)(a >> (8 * i)) * (unsigned char)(b >> (8 * j)) + r[i + j];
            r[i + j] = (unsigned char)t;
            t >>= 8;
        }
        r[i + 4] = (unsigned char)t;
    }
    if (negative)
        for (i = 0, t = 1; i < 8; i++, t >>= 8) {
            t += (unsigned char)~r[i];
            r[i] = (unsigned char)t;
        }
    for (i = 0; i < 8; i++)
        ((PLC_WORDS_IN unsigned char *)d)[i] = r[i];
}
#endif
#ifdef PLC_USES_ZRST
static void plc_zero(PLC_WORDS_IN int *w, unsigned int n) __reentrant
{
    for (; n; n--)
        *w++ = 0;
}
#endif

/* ---- the scan ------------------------------------------------------------ */
static void plc_scan_begin(void)
{
#if defined(PLC_KEEPS_BASES) || defined(PLC_KEEPS_MS)
    EA = 0;
#ifdef PLC_KEEPS_MS
    plc_elapsed[PLC_T1MS] = plc_steps[PLC_T1MS];
    plc_steps[PLC_T1MS] = 0;
#endif
#ifdef PLC_KEEPS_BASES
    plc_elapsed[PLC_T10MS] = plc_steps[PLC_T10MS];
    plc_elapsed[PLC_T100MS] = plc_steps[PLC_T100MS];
    plc_steps[PLC_T10MS] = plc_steps[PLC_T100MS] = 0;
#endif
    EA = 1;
#endif
#ifdef PLC_USES_TIMER_STEPS
    plc_step100 = plc_elapsed[PLC_T100MS] != 0;
    plc_step10 = plc_elapsed[PLC_T10MS] != 0;
#endif
#ifdef PLC_USES_SPD
    plc_last_ms += plc_elapsed[PLC_T1MS];
#endif
#ifdef PLC_SCAN_TIMES
    {
        /* Scan time of the last scan in 0.1 ms, its shortest and longest.
         * Ten times the milliseconds is MUL AB of their low byte while the
         * scan is below 256 ms, else of each byte (below 3276 the high one
         * is at most 12).  The times are never negative (a program clears
         * them with 0): compared unsigned. */
        unsigned int ms = plc_elapsed[PLC_T1MS];
        unsigned int tenths;
        if (!(unsigned char)(ms >> 8))
            tenths = (unsigned char)ms * (unsigned char)10;
        else if (ms < 3276)
            tenths = (unsigned char)ms * (unsigned char)10 +
                     ((unsigned int)(unsigned char)((unsigned char)(ms >> 8) * (unsigned char)10) << 8);
        else
            tenths = 0x7FFF;
#ifdef PLC_D8010
        PLC_D8010 = tenths;
#endif
        if (!plc_first) {
#ifdef PLC_D8011
            if (tenths < (unsigned int)PLC_D8011 || PLC_D8011 == 0)
                PLC_D8011 = tenths;
#endif
#ifdef PLC_D8012
            if (tenths > (unsigned int)PLC_D8012)
                PLC_D8012 = tenths;
#endif
        }
    }
#endif
#ifdef PLC_USES_M8002
    plc_M8002 = plc_first;
#endif
#ifdef PLC_USES_M8003
    plc_M8003 = !plc_first;
#endif
    /* The clocks: on in the first half of each period, as FX's. */
#ifdef PLC_USES_M8011
    plc_M8011 = plc_in10ms < 5;
#endif
#ifdef PLC_USES_M8012
    plc_M8012 = plc_in100ms < 5;
#endif
#ifdef PLC_USES_M8013
    plc_M8013 = plc_in1s < 5;
#endif
#ifdef PLC_USES_M8014
    plc_M8014 = plc_in1min < 30;
#endif
}

static void plc_start(void)
{
    PLC_Y_PORT0 = PLC_Y_INVERT;                  /* all outputs off */
#if PLC_Y_COUNT > 8
    PLC_Y_PORT1 = PLC_Y_INVERT;
#endif
#if PLC_Y_COUNT > 16
    PLC_Y_PORT2 = PLC_Y_INVERT;
#endif
#if PLC_Y_COUNT > 24
    PLC_Y_PORT3 = PLC_Y_INVERT;
#endif
#ifdef PLC_USES_M8000
    plc_M8000 = 1;
#endif
#ifdef PLC_D8000
    PLC_D8000 = 200;                             /* watchdog time, ms */
#endif
#if PLC_CYCLE_CLOCKS == 1
    PLC_AUXR |= 0x80;
#endif
#ifdef PLC_PORTS_START_INPUT
    /* Ports that come out of reset as inputs only (STC8H): P0-P5 become
     * quasi-bidirectional, as on every other 8051. */
    PLC_P0M0 = PLC_P0M1 = PLC_P1M0 = PLC_P1M1 = PLC_P2M0 = PLC_P2M1 = 0;
    PLC_P3M0 = PLC_P3M1 = PLC_P4M0 = PLC_P4M1 = PLC_P5M0 = PLC_P5M1 = 0;
#endif
    TMOD = (TMOD & 0xF0) | 0x01;                 /* timer 0: 16-bit */
    TH0 = (unsigned char)(PLC_T0_RELOAD >> 8);
    TL0 = (unsigned char)PLC_T0_RELOAD;
    ET0 = 1;
    TR0 = 1;
#ifdef PLC_USES_INTERRUPTS
    plc_interrupts_start();
#endif
    PLC_SERIAL_START();
    EA = 1;
}

void main(void)
{
    plc_start();
    for (;;) {
        PLC_ENTER_C();
        plc_scan_begin();
        PLC_LEAVE_C();
        plc_read_inputs();
        plc_program();
        PLC_SERIAL_END();
        plc_write_outputs();
        plc_first = 0;
        PLC_WDT_REFRESH();
    }
}

/* ---- ladder program ---- */
