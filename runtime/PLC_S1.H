/*
 * PLC_S1.H - Vorel runtime for 8051 boards, built with SDCC.
 *
 * Vorel copies this file in front of the C lines it makes from a ladder
 * program.  Each line calls one macro named after the instruction, e.g.
 * "_LD (_X0_)" or "_MOV (100,_D5)"; this header defines them all and opens
 * the block that the "}" after "_END" closes.  The program runs as a PLC
 * scan: read the inputs, run the rungs, write the outputs, repeat.
 *
 * ========================================================================
 *  BOARD MAP - edit this section for your board
 * ========================================================================
 * Defaults: a plain 8052 (256 bytes of internal RAM) at 11.0592 MHz,
 * inputs X0-X7 on P1.0-P1.7, outputs Y0-Y7 on P2.0-P2.7, a pin at
 * logic 1 meaning "on".
 */
#define PLC_XTAL_HZ        11059200UL   /* crystal frequency */

/* Inputs: one port per group of eight X (X0-X7, X10-X17, ...).  A board
 * whose inputs pull the pin low when on sets PLC_X_INVERT to 0xFF. */
#define PLC_X_COUNT        8            /* 8, 16, 24 or 32 */
#define PLC_X_PORT0        P1           /* X0-X7   */
#define PLC_X_PORT1        P3           /* X10-X17 (only with PLC_X_COUNT > 8) */
#define PLC_X_PORT2        P0           /* X20-X27 */
#define PLC_X_PORT3        P3           /* X30-X37 */
#define PLC_X_INVERT       0x00

/* Outputs: one port per group of eight Y; PLC_Y_INVERT 0xFF for outputs
 * that are on when the pin is low. */
#define PLC_Y_COUNT        8            /* 8, 16, 24 or 32 */
#define PLC_Y_PORT0        P2           /* Y0-Y7   */
#define PLC_Y_PORT1        P0           /* Y10-Y17 (only with PLC_Y_COUNT > 8) */
#define PLC_Y_PORT2        P0
#define PLC_Y_PORT3        P0
#define PLC_Y_INVERT       0x00

/* Devices kept in RAM.  Using a device beyond these counts stops the
 * compile with "device_not_kept_in_board_map_<name>".  Names exist for
 * M0-M255, S0-S127, D0-D127, T0-T63 (100 ms), T200-T231 (10 ms),
 * C0-C63 (16 bit), C200-C215 (32 bit).  What is kept must leave 52 bytes
 * of the internal RAM for the stack; BL51.exe refuses a program that
 * leaves less, as it would overrun its stack on the board. */
#define PLC_M_COUNT        64           /* M0 ...            (multiple of 8) */
#define PLC_S_COUNT        8            /* S0 ...            (multiple of 8) */
#define PLC_D_COUNT        24           /* D0 ...            16-bit data registers */
#define PLC_T100_COUNT     10           /* T0 ...            100 ms timers */
#define PLC_T10_COUNT      4            /* T200 ...          10 ms timers */
#define PLC_C16_COUNT      8            /* C0 ...            16-bit up counters */
#define PLC_C32_COUNT      2            /* C200 ...          32-bit up counters */
#define PLC_EDGE_COUNT     32           /* LDP/LDF/ANDP/ANDF/ORP/ORF/PLS/PLF and
                                           pulse (...P) instructions in the program */

/* Watchdog refresh for WDT and the end of each scan; a plain 8052 has none. */
#define PLC_WDT_REFRESH()
/* ======================== end of the board map ======================== */

/*
 * What the runtime does
 * ---------------------
 * Sequence: LD LDI AND ANI OR ORI, LDP LDF ANDP ANDF ORP ORF, OUT SET RST
 * PLS PLF, MC MCR (N0-N7), ANB ORB, MPS MRD MPP (8 levels each), INV, NOP,
 * END, pointer labels P with CJ/CJP, OUT T (T0-T199 count 100 ms, T200-
 * T245 10 ms, from a 1 ms timer-0 interrupt), OUT C (C0-C199 16-bit up,
 * counting stops at the set value; C200-C255 32-bit up), RST of bits, T,
 * C and D.
 * Applied, with D (32 bit) and P (pulse) forms: MOV CMP ZCP ADD SUB MUL DIV
 * INC DEC WAND WOR WXOR NEG BCD BIN, and ZRST ALT (no D form), FEND WDT,
 * compare contacts LD= LD> LD< LD<> LD<= LD>= and the AND/OR forms (16 and
 * 32 bit).  Special relays: M8000 run, M8001 never, M8002 first-scan pulse,
 * M8003 not first scan, M8011/M8012/M8013 10 ms/100 ms/1 s clocks; special
 * data registers D8010/D8011/D8012: scan time, shortest, longest (0.1 ms).
 *
 * What stops the compile (SDCC prints the line; C51.exe adds the source line):
 *  - an instruction this runtime lacks, e.g. SMOV:
 *      error 20: Undefined identifier 'SMOV_is_not_supported_by_this_runtime'
 *  - "_ERROR": an instruction word the converter found no instruction for:
 *      error 20: Undefined identifier 'ERROR_no_instruction_for_this_word_is_not_supported_by_this_runtime'
 *  - "__ERROR__0x1c8!" and other __ERROR texts (a word the converter could
 *    not translate): "syntax error: token -> '!'" on that line;
 *  - a device beyond the board map, e.g. M100 with 64 M kept:
 *      error 20: Undefined identifier 'device_not_kept_in_board_map__M100_'
 *  - more edge instructions than PLC_EDGE_COUNT:
 *      warning 215: static assertion failed: "more edge instructions ..."
 *    (C51.exe treats warnings as failure, like the vendor compiler).
 */

#include <8052.h>

/* SDCC warns about code after FEND's return; a ladder may hold such code
 * (reached by CJ), so it is no reason to stop the build. */
#pragma disable_warning 126

/* ---- preprocessor helpers -------------------------------------------- */
/* Device names expand to tuples (kind, storage, index[, bits]); constants
 * stay plain numbers.  PLC_IS_TUPLE tells them apart. */
#define PLC_CAT(a, b)          PLC_CAT_(a, b)
#define PLC_CAT_(a, b)         a##b
#define PLC_SECOND(a, b, ...)  b
#define PLC_SECOND_(...)       PLC_SECOND(__VA_ARGS__)
#define PLC_PROBE_(...)        ~, 1
#define PLC_IS_TUPLE(x)        PLC_SECOND_(PLC_PROBE_ x, 0, ~)
#define PLC_KIND_(k, ...)      k
#define PLC_ARR_(k, a, ...)    a
#define PLC_IDX_(k, a, i, ...) i
#define PLC_BITS_(k, a, i, n)  n
#define PLC_KIND(t)            PLC_KIND_ t
#define PLC_ARR(t)             PLC_ARR_ t
#define PLC_IDX(t)             PLC_IDX_ t
#define PLC_BITS(t)            PLC_BITS_ t
/* Calls PLC_<op>_<kind>(tuple) for a device, PLC_<op>_N(x) for a constant. */
#define PLC_BY_KIND(op, x)     PLC_CAT(op, PLC_JOIN(PLC_KIND_OF_, PLC_IS_TUPLE(x))(x))(x)
#define PLC_JOIN(a, b)         PLC_JOIN_(a, b)
#define PLC_JOIN_(a, b)        a##b
#define PLC_KIND_OF_0(x)       _N
#define PLC_KIND_OF_1(x)       PLC_KIND_OF_TUPLE(PLC_KIND(x))
#define PLC_KIND_OF_TUPLE(k)   PLC_KIND_OF_TUPLE_(k)
#define PLC_KIND_OF_TUPLE_(k)  _##k
#define PLC_MISSING(x)         device_not_kept_in_board_map_##x
#define PLC_MISSING_(x, ...)   PLC_MISSING(x)
#define PLC_UNSUPPORTED(name)  (void)name##_is_not_supported_by_this_runtime;

/* ---- bit arrays ---------------------------------------------------------*/
#define PLC_BYTES(n)           (((n) + 7) / 8)
#define PLC_MASK(i)            ((unsigned char)(1u << ((i) & 7)))
#define PLC_GETBIT(a, i)       (((a)[(i) >> 3] >> ((i) & 7)) & 1)
/* The same for a bit number known only at run time, inside the helpers. */
static __code const unsigned char plc_mask[8] = {1, 2, 4, 8, 16, 32, 64, 128};
#define PLC_VMASK(i)           plc_mask[(i) & 7]
#define PLC_VGETBIT(a, i)      (((a)[(i) >> 3] & PLC_VMASK(i)) != 0)
#define PLC_VPUTBIT(a, i, v)   ((v) ? ((a)[(i) >> 3] |= PLC_VMASK(i)) \
                                    : ((a)[(i) >> 3] &= (unsigned char)~PLC_VMASK(i)))
/* All writes are branch-free: SDCC's compile time explodes on one huge
 * function full of branches, and a ladder program is exactly that. */
#define PLC_PUTBIT(a, i, v)    ((a)[(i) >> 3] = ((a)[(i) >> 3] & (unsigned char)~PLC_MASK(i)) \
                                   | ((unsigned char)(0u - (v)) & PLC_MASK(i)))
#define PLC_ORBIT(a, i, v)     ((a)[(i) >> 3] |= (unsigned char)(0u - (v)) & PLC_MASK(i))
#define PLC_CLRBIT(a, i, v)    ((a)[(i) >> 3] &= (unsigned char)~((unsigned char)(0u - (v)) & PLC_MASK(i)))
#define PLC_FLIPBIT(a, i, v)   ((a)[(i) >> 3] ^= (unsigned char)(0u - (v)) & PLC_MASK(i))

/* ---- device storage ---------------------------------------------------- */
#define PLC_T_COUNT   (PLC_T100_COUNT + PLC_T10_COUNT)
#define PLC_C_COUNT   (PLC_C16_COUNT + PLC_C32_COUNT)
__data unsigned char plc_x[PLC_BYTES(PLC_X_COUNT)];     /* input image X */
__data unsigned char plc_y[PLC_BYTES(PLC_Y_COUNT)];     /* output image Y */
__data unsigned char plc_m[PLC_BYTES(PLC_M_COUNT)];
#if PLC_S_COUNT > 0
__data unsigned char plc_s[PLC_BYTES(PLC_S_COUNT)];
#endif
__data unsigned char plc_sm[1];                         /* M8000 ... special relays */
__data unsigned char plc_td[PLC_BYTES(PLC_T_COUNT)];    /* timer contacts */
__data unsigned char plc_cd[PLC_BYTES(PLC_C_COUNT)];    /* counter contacts */
__data unsigned char plc_cp[PLC_BYTES(PLC_C_COUNT)];    /* counter inputs of the last scan */
__idata unsigned char plc_edge[PLC_BYTES(PLC_EDGE_COUNT)];
__idata int plc_tv[PLC_T_COUNT];                        /* timer values */
__idata int plc_cv[PLC_C16_COUNT];                      /* 16-bit counter values */
__idata long plc_cl[PLC_C32_COUNT];                     /* 32-bit counter values */
__idata int plc_d[PLC_D_COUNT];                         /* data registers */

/* Special data registers D8010-D8012: scan time, minimum, maximum (0.1 ms;
 * the clock ticks in whole milliseconds). */
__idata int plc_d8[3];
#define PLC_D8_SCAN       0
#define PLC_D8_SCAN_MIN   1
#define PLC_D8_SCAN_MAX   2

/* Bits of plc_sm. */
#define PLC_SM_RUN        0
#define PLC_SM_NEVER      1
#define PLC_SM_FIRST      2
#define PLC_SM_NOT_FIRST  3
#define PLC_SM_CLK10MS    4
#define PLC_SM_CLK100MS   5
#define PLC_SM_CLK1S      6

/* ---- scan state ---------------------------------------------------------
 * plc_acc holds the result of the logic block being built (0 or 1).  LD
 * pushes the previous block onto plc_blk for ANB/ORB; MPS/MRD/MPP use
 * plc_mps; MC clears plc_bus, which every output ANDs with plc_acc. */
__data unsigned char plc_acc, plc_blk, plc_mps, plc_bus, plc_en;
__data unsigned char plc_busat;              /* bit n: plc_bus before MC Nn */
__data unsigned char plc_first = 1;
volatile __data unsigned int plc_ms;         /* 1 ms ticks, timer 0 interrupt */
__data unsigned int plc_last_ms, plc_sub10, plc_sub100, plc_sub1000;
__data unsigned int plc_elapsed10, plc_elapsed100;  /* ticks of the last scan */

#define PLC_ON            (plc_acc & plc_bus)
#define PLC_T0_RELOAD     (65536UL - PLC_XTAL_HZ / 12000UL)

void plc_tick(void) __interrupt(1)
{
    TH0 = (unsigned char)(PLC_T0_RELOAD >> 8);
    TL0 = (unsigned char)PLC_T0_RELOAD;
    plc_ms++;
}

/* Edge slot k: 1 when `in` has just become `want` (1 rising, 0 falling).
 * The helpers are reentrant: their arguments live on the stack only while
 * they run.  (The program pieces are called through a pointer, so SDCC
 * cannot overlay the arguments of what they call; fixed copies would not
 * fit in 256 bytes.) */
static unsigned char plc_edge_at(unsigned char k, unsigned char in, unsigned char want) __reentrant
{
    __idata unsigned char *p = &plc_edge[k >> 3];
    unsigned char m = PLC_VMASK(k);
    unsigned char was = (*p & m) != 0;
    if (in) *p |= m; else *p &= (unsigned char)~m;
    return in == want && was != want;
}
#define plc_rise(k, in)       plc_edge_at(k, in, 1)
#define plc_fall(k, in)       plc_edge_at(k, in, 0)

/* Digit groups: n bits from bit i of a bit array, as a number. */
static long plc_kget(__data unsigned char *a, unsigned char i, unsigned char n) __reentrant
{
    unsigned long v = 0, bit = 1;
    for (; n; n--, i++, bit <<= 1)
        if (PLC_VGETBIT(a, i)) v |= bit;
    return (long)v;
}

static void plc_kput(__data unsigned char *a, unsigned char i, unsigned char n,
                     unsigned char en, long v) __reentrant
{
    if (!en) return;
    for (; n; n--, i++, v >>= 1)
        PLC_VPUTBIT(a, i, (unsigned char)(v & 1));
}

/* Timer slot s: counts while on, in 100 ms below PLC_T100_COUNT, else 10 ms. */
static void plc_timer(unsigned char s, unsigned char on, int set) __reentrant
{
    int v = plc_tv[s];
    unsigned int step = s < PLC_T100_COUNT ? plc_elapsed100 : plc_elapsed10;
    if (!on)
        v = 0;
    else if (v < set)
        v = step >= (unsigned int)(set - v) ? set : v + (int)step;
    plc_tv[s] = v;
    PLC_VPUTBIT(plc_td, s, on && v >= set);
}

static void plc_count16(unsigned char s, unsigned char on, int set) __reentrant
{
    if (on && !PLC_VGETBIT(plc_cp, s) && plc_cv[s] < set)
        plc_cv[s]++;
    PLC_VPUTBIT(plc_cp, s, on);
    PLC_VPUTBIT(plc_cd, s, plc_cv[s] >= set);
}

static void plc_count32(unsigned char s, unsigned char on, long set) __reentrant
{
    unsigned char b = PLC_C16_COUNT + s;
    if (on && !PLC_VGETBIT(plc_cp, b))
        plc_cl[s]++;
    PLC_VPUTBIT(plc_cp, b, on);
    PLC_VPUTBIT(plc_cd, b, plc_cl[s] >= set);
}

/* Comparison results as bits, in the order CMP writes them (>, =, <)
 * followed by the other compare contacts. */
#define PLC_CMP_GT 0
#define PLC_CMP_EQ 1
#define PLC_CMP_LT 2
#define PLC_CMP_NE 3
#define PLC_CMP_LE 4
#define PLC_CMP_GE 5
static unsigned char plc_cmp16(int a, int b) __reentrant
{
    return a > b ? 0x29 : a == b ? 0x32 : 0x1C;
}

static unsigned char plc_cmp32(long a, long b) __reentrant
{
    return a > b ? 0x29 : a == b ? 0x32 : 0x1C;
}

/* Zone compare: bit 0 s below lo, bit 1 inside [lo, hi], bit 2 above hi. */
static unsigned char plc_zcp16(int lo, int hi, int s) __reentrant
{
    return s < lo ? 1 : s > hi ? 4 : 2;
}

static unsigned char plc_zcp32(long lo, long hi, long s) __reentrant
{
    return s < lo ? 1 : s > hi ? 4 : 2;
}

/* BCD of 0-99999999 (other values give 0).  Works on two halves of four
 * digits, so only one 32-bit division is needed: those are slow here. */
static unsigned int plc_bcd4(unsigned int v) __reentrant
{
    unsigned int r = 0;
    unsigned char shift = 0;
    for (; v; shift += 4, v /= 10)
        r |= (v % 10) << shift;
    return r;
}

static long plc_bcd(long v) __reentrant
{
    if (v < 0 || v > 99999999L)
        return 0;
    if (v < 10000)
        return plc_bcd4((unsigned int)v);
    return (long)plc_bcd4((unsigned int)(v / 10000)) << 16 | plc_bcd4((unsigned int)(v % 10000));
}

static long plc_bin(long v) __reentrant
{
    long r = 0, scale = 1;
    for (; v; v = (unsigned long)v >> 4, scale *= 10)
        r += (v & 15) * scale;
    return r;
}

/* Results of DIV, DDIV and DMUL: quotient or low half in [0], remainder or
 * high half in [1]. */
__idata long plc_wide[2];

/* DIV: quotient in the low half, remainder in the high half of the result;
 * a zero divisor clears plc_en, as the division does not take place. */
static long plc_div16(int a, int b) __reentrant
{
    if (b == 0) { plc_en = 0; return 0; }
    return ((long)(a % b) << 16) | (unsigned int)(a / b);
}

static long plc_div32(long a, long b) __reentrant
{
    if (b == 0) { plc_en = 0; return 0; }
    plc_wide[1] = a % b;
    return a / b;
}

/* DMUL: the 64-bit product goes to plc_wide (low, high), built byte by
 * byte: SDCC's small model has no 64-bit multiply, and wide temporaries
 * would not fit on the 8052's small stack. */
static void plc_mul32(long a, long b) __reentrant
{
    unsigned char negative = (a < 0) != (b < 0), i, j;
    __idata unsigned char *x = (__idata unsigned char *)&a;
    __idata unsigned char *y = (__idata unsigned char *)&b;
    __idata unsigned char *r = (__idata unsigned char *)plc_wide;
    unsigned int t;
    if (a < 0) a = (long)(0 - (unsigned long)a);
    if (b < 0) b = (long)(0 - (unsigned long)b);
    for (i = 0; i < 8; i++)
        r[i] = 0;
    for (i = 0; i < 4; i++) {
        t = 0;
        for (j = 0; j < 4; j++) {
            t += (unsigned int)x[i] * y[j] + r[i + j];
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
}

static void plc_zrst_bits(__data unsigned char *a, unsigned char from, unsigned char to,
                          unsigned char en) __reentrant
{
    if (!en || from > to) return;
    do
        PLC_VPUTBIT(a, from, 0);
    while (from++ != to);
}

static void plc_zrst_words(__idata int *from, __idata int *to, unsigned char en) __reentrant
{
    if (!en) return;
    for (; from <= to; from++)
        *from = 0;
}

static void plc_scan_begin(void) __reentrant
{
    unsigned int now, delta;
    EA = 0;
    now = plc_ms;
    EA = 1;
    delta = now - plc_last_ms;
    plc_last_ms = now;
    plc_sub10 += delta;  plc_elapsed10 = plc_sub10 / 10;   plc_sub10 %= 10;
    plc_sub100 += delta; plc_elapsed100 = plc_sub100 / 100; plc_sub100 %= 100;
    plc_sub1000 = (plc_sub1000 + delta) % 1000;
    /* Scan time of the last scan in 0.1 ms, its minimum and maximum. */
    plc_d8[PLC_D8_SCAN] = delta < 3276 ? (int)delta * 10 : 0x7FFF;
    if (plc_d8[PLC_D8_SCAN] < plc_d8[PLC_D8_SCAN_MIN] && !plc_first)
        plc_d8[PLC_D8_SCAN_MIN] = plc_d8[PLC_D8_SCAN];
    if (plc_d8[PLC_D8_SCAN] > plc_d8[PLC_D8_SCAN_MAX] && !plc_first)
        plc_d8[PLC_D8_SCAN_MAX] = plc_d8[PLC_D8_SCAN];

    plc_x[0] = PLC_X_PORT0 ^ PLC_X_INVERT;
#if PLC_X_COUNT > 8
    plc_x[1] = PLC_X_PORT1 ^ PLC_X_INVERT;
#endif
#if PLC_X_COUNT > 16
    plc_x[2] = PLC_X_PORT2 ^ PLC_X_INVERT;
#endif
#if PLC_X_COUNT > 24
    plc_x[3] = PLC_X_PORT3 ^ PLC_X_INVERT;
#endif
    plc_sm[0] = 1 << PLC_SM_RUN
              | (plc_first ? 1 << PLC_SM_FIRST : 1 << PLC_SM_NOT_FIRST)
              | (plc_sub10 < 5 ? 1 << PLC_SM_CLK10MS : 0)
              | (plc_sub100 < 50 ? 1 << PLC_SM_CLK100MS : 0)
              | (plc_sub1000 < 500 ? 1 << PLC_SM_CLK1S : 0);
    plc_acc = plc_blk = plc_mps = 0;
    plc_bus = 1;
}

static void plc_write_outputs(void) __reentrant
{
    PLC_Y_PORT0 = plc_y[0] ^ PLC_Y_INVERT;
#if PLC_Y_COUNT > 8
    PLC_Y_PORT1 = plc_y[1] ^ PLC_Y_INVERT;
#endif
#if PLC_Y_COUNT > 16
    PLC_Y_PORT2 = plc_y[2] ^ PLC_Y_INVERT;
#endif
#if PLC_Y_COUNT > 24
    PLC_Y_PORT3 = plc_y[3] ^ PLC_Y_INVERT;
#endif
}

static void plc_scan_end(void) __reentrant
{
    plc_write_outputs();
    plc_first = 0;
    PLC_WDT_REFRESH();
}

static void plc_start(void) __reentrant
{
    plc_write_outputs();                         /* all outputs off */
    plc_d8[PLC_D8_SCAN_MIN] = 0x7FFF;
    TMOD = (TMOD & 0xF0) | 0x01;                 /* timer 0: 16-bit */
    TH0 = (unsigned char)(PLC_T0_RELOAD >> 8);
    TL0 = (unsigned char)PLC_T0_RELOAD;
    ET0 = 1;
    TR0 = 1;
    EA = 1;
}

/* ---- program pieces ------------------------------------------------------
 * The rungs run as a chain of small functions rather than one huge one:
 * SDCC's compile time grows much faster than the size of a function, and a
 * ladder program of a few thousand instructions would not build in one.
 * Each piece stores the next one in plc_next and returns; a new piece
 * starts at every block start (LD...), applied instruction, timer, counter
 * and label, named after its line.  Pieces are reentrant so that SDCC keeps
 * their temporaries on the stack instead of in fixed RAM per piece. */
typedef void (*plc_piece)(void) __reentrant;
__data plc_piece plc_next;
void plc_program(void) __reentrant;

#define PLC_PIECE             PLC_PIECE_NAMED(PLC_JOIN(plc_line_, __LINE__))
#define PLC_PIECE_NAMED(name) ; extern void name(void) __reentrant; plc_next = name; } \
                              void name(void) __reentrant {

static void plc_scan(void)
{
    plc_piece piece;
    plc_scan_begin();
    plc_next = plc_program;
    do {
        piece = plc_next;
        plc_next = 0;
        piece();
    } while (plc_next);
    plc_scan_end();
}

/* ---- operand access by kind ----------------------------------------------
 * B bit (array, bit)      W data register (array, index)
 * T timer (plc_tv, slot)  C 16-bit counter (plc_cv, slot)
 * L 32-bit counter (plc_cl, slot)   K digit group (array, first bit, bits)
 * N a constant (not a tuple). */
#define PLC_BIT(x)            PLC_BY_KIND(PLC_BIT, x)
#define PLC_BIT_B(t)          PLC_GETBIT(PLC_ARR(t), PLC_IDX(t))
#define PLC_BIT_N(x)          PLC_MISSING(x)

#define PLC_V16(x)            PLC_BY_KIND(PLC_V16, x)
#define PLC_V16_N(x)          ((int)(x))
#define PLC_V16_W(t)          PLC_ARR(t)[PLC_IDX(t)]
#define PLC_V16_T             PLC_V16_W
#define PLC_V16_C             PLC_V16_W
#define PLC_V16_L(t)          ((int)PLC_ARR(t)[PLC_IDX(t)])
#define PLC_V16_K(t)          ((int)plc_kget(PLC_ARR(t), PLC_IDX(t), PLC_BITS(t)))

#define PLC_V32(x)            PLC_BY_KIND(PLC_V32, x)
#define PLC_V32_N(x)          ((long)(x))
#define PLC_V32_W(t)          (*(__idata long *)&PLC_ARR(t)[PLC_IDX(t)])
#define PLC_V32_T             PLC_V32_W
#define PLC_V32_C             PLC_V32_W
#define PLC_V32_L(t)          PLC_ARR(t)[PLC_IDX(t)]
#define PLC_V32_K(t)          plc_kget(PLC_ARR(t), PLC_IDX(t), PLC_BITS(t))

/* Writes v to a destination when en is 1 (branch-free for words). */
#define PLC_SEL(lv, en, v, type)  ((lv) ^= ((lv) ^ (type)(v)) & (type)(0 - (type)(en)))
#define PLC_PUT16(x, en, v)   PLC_BY_KIND(PLC_PUT16, x)(x, en, v)
#define PLC_PUT16_N(x)        PLC_MISSING_
#define PLC_PUT16_W(t)        PLC_PUT16_WORD
#define PLC_PUT16_T           PLC_PUT16_W
#define PLC_PUT16_C           PLC_PUT16_W
#define PLC_PUT16_L(t)        PLC_PUT32_LONG
#define PLC_PUT16_K(t)        PLC_PUT_DIGITS
#define PLC_PUT16_WORD(t, en, v)  PLC_SEL(PLC_V16_W(t), en, v, int)

#define PLC_PUT32(x, en, v)   PLC_BY_KIND(PLC_PUT32, x)(x, en, v)
#define PLC_PUT32_N(x)        PLC_MISSING_
#define PLC_PUT32_W(t)        PLC_PUT32_WORDS
#define PLC_PUT32_T           PLC_PUT32_W
#define PLC_PUT32_C           PLC_PUT32_W
#define PLC_PUT32_L(t)        PLC_PUT32_LONG
#define PLC_PUT32_K(t)        PLC_PUT_DIGITS
#define PLC_PUT32_WORDS(t, en, v) PLC_SEL(PLC_V32_W(t), en, v, long)
#define PLC_PUT32_LONG(t, en, v)  PLC_SEL(PLC_V32_L(t), en, v, long)
#define PLC_PUT_DIGITS(t, en, v)  plc_kput(PLC_ARR(t), PLC_IDX(t), PLC_BITS(t), en, v)

/* A run of n bits from a bit device (CMP, ZCP results). */
#define PLC_PUTBITS(x, n, en, v)  PLC_BY_KIND(PLC_PUTBITS, x)(x, n, en, v)
#define PLC_PUTBITS_B(t)      PLC_PUTBITS_ARRAY
#define PLC_PUTBITS_N(x)      PLC_MISSING_
#define PLC_PUTBITS_ARRAY(t, n, en, v)  plc_kput(PLC_ARR(t), PLC_IDX(t), n, en, v)

/* ---- sequence instructions -------------------------------------------- */
#define PLC_PUSH()            (plc_blk = (unsigned char)(plc_blk << 1) | plc_acc)
#define _LD(d)                PLC_PIECE PLC_PUSH(), plc_acc = PLC_BIT(d);
#define _LDI(d)               PLC_PIECE PLC_PUSH(), plc_acc = PLC_BIT(d) ^ 1;
#define _AND(d)               plc_acc &= PLC_BIT(d);
#define _ANI(d)               plc_acc &= PLC_BIT(d) ^ 1;
#define _OR(d)                plc_acc |= PLC_BIT(d);
#define _ORI(d)               plc_acc |= PLC_BIT(d) ^ 1;
#define _LDP(d)               PLC_PIECE PLC_PUSH(), plc_acc = plc_rise(__COUNTER__, PLC_BIT(d));
#define _LDF(d)               PLC_PIECE PLC_PUSH(), plc_acc = plc_fall(__COUNTER__, PLC_BIT(d));
#define _ANDP(d)              plc_acc &= plc_rise(__COUNTER__, PLC_BIT(d));
#define _ANDF(d)              plc_acc &= plc_fall(__COUNTER__, PLC_BIT(d));
#define _ORP(d)               plc_acc |= plc_rise(__COUNTER__, PLC_BIT(d));
#define _ORF(d)               plc_acc |= plc_fall(__COUNTER__, PLC_BIT(d));
#define _ANB                  plc_acc &= plc_blk & 1, plc_blk >>= 1;
#define _ORB                  plc_acc |= plc_blk & 1, plc_blk >>= 1;
#define _MPS                  plc_mps = (unsigned char)(plc_mps << 1) | plc_acc;
#define _MRD                  plc_acc = plc_mps & 1;
#define _MPP                  plc_acc = plc_mps & 1, plc_mps >>= 1;
#define _INV                  plc_acc ^= 1;
#define _NOP                  ;

/* op(array, bit, v) on a bit device, or the "not kept" error for a name
 * the board map lacks. */
#define PLC_BITOP(op, d, v)   PLC_BY_KIND(PLC_BITOP, d)(d, op, v)
#define PLC_BITOP_B(t)        PLC_BITOP_DO
#define PLC_BITOP_N(x)        PLC_MISSING_
#define PLC_BITOP_DO(t, op, v) op(PLC_ARR(t), PLC_IDX(t), v)
#define _OUT(d)               PLC_BITOP(PLC_PUTBIT, d, PLC_ON);
#define _SET(d)               PLC_BITOP(PLC_ORBIT, d, PLC_ON);
#define _PLS(d)               PLC_BITOP(PLC_PUTBIT, d, plc_rise(__COUNTER__, PLC_ON));
#define _PLF(d)               PLC_BITOP(PLC_PUTBIT, d, plc_fall(__COUNTER__, PLC_ON));

/* RST of a bit, a timer, a counter or a data register. */
#define _RST(d)               PLC_BY_KIND(PLC_RST, d)(d, PLC_ON);
#define PLC_RST_B(t)          PLC_RST_BIT
#define PLC_RST_W(t)          PLC_RST_WORD
#define PLC_RST_T(t)          PLC_RST_TIMER
#define PLC_RST_C(t)          PLC_RST_C16
#define PLC_RST_L(t)          PLC_RST_C32
#define PLC_RST_K(t)          PLC_RST_DIGITS
#define PLC_RST_N(x)          PLC_MISSING_
#define PLC_RST_BIT(t, en)    PLC_CLRBIT(PLC_ARR(t), PLC_IDX(t), en)
#define PLC_RST_WORD(t, en)   (PLC_V16_W(t) &= (int)(en) - 1)
#define PLC_RST_TIMER(t, en)  PLC_RST_WORD(t, en), PLC_CLRBIT(plc_td, PLC_IDX(t), en)
#define PLC_RST_C16(t, en)    PLC_RST_WORD(t, en), PLC_CLRBIT(plc_cd, PLC_IDX(t), en)
#define PLC_RST_C32(t, en)    (PLC_V32_L(t) &= (long)(en) - 1), \
                              PLC_CLRBIT(plc_cd, PLC_C16_COUNT + PLC_IDX(t), en)
#define PLC_RST_DIGITS(t, en) PLC_PUT_DIGITS(t, en, 0)

/* Master control: MC Nn saves the bus of level n and ANDs the condition in. */
#define PLC_LEVEL_N0 0
#define PLC_LEVEL_N1 1
#define PLC_LEVEL_N2 2
#define PLC_LEVEL_N3 3
#define PLC_LEVEL_N4 4
#define PLC_LEVEL_N5 5
#define PLC_LEVEL_N6 6
#define PLC_LEVEL_N7 7
#define _MC(n, d)             PLC_BITOP(PLC_PUTBIT, d, PLC_ON), \
                              PLC_PUTBIT(&plc_busat, PLC_LEVEL_##n, plc_bus), plc_bus &= plc_acc;
#define _MCR(n)               plc_bus = PLC_GETBIT(&plc_busat, PLC_LEVEL_##n);

/* Timer and counter coils. */
#define _OUT_T(t, k)          PLC_PIECE PLC_BY_KIND(PLC_TIMER, t)(t, k);
#define PLC_TIMER_T(t)        PLC_TIMER_DO
#define PLC_TIMER_N(x)        PLC_MISSING_
#define PLC_TIMER_DO(t, k)    plc_timer(PLC_IDX(t), PLC_ON, PLC_V16(k))
#define _OUT_C(c, k)          PLC_PIECE PLC_BY_KIND(PLC_COUNTER, c)(c, k);
#define PLC_COUNTER_C(t)      PLC_COUNTER_16
#define PLC_COUNTER_L(t)      PLC_COUNTER_32
#define PLC_COUNTER_N(x)      PLC_MISSING_
#define PLC_COUNTER_16(t, k)  plc_count16(PLC_IDX(t), PLC_ON, PLC_V16(k))
#define PLC_COUNTER_32(t, k)  plc_count32(PLC_IDX(t), PLC_ON, PLC_V32(k))

/* The end of the program closes its last piece and opens main, which the
 * "}" after it closes. */
#define _END                  ; } \
    _Static_assert(__COUNTER__ <= PLC_EDGE_COUNT, \
                   "more edge instructions (LDP LDF ANDP ANDF ORP ORF PLS PLF ...P) than PLC_EDGE_COUNT"); \
    void main(void) { plc_start(); for (;;) plc_scan(); \

/* FEND ends the scan; CJ continues at the piece that starts at its label. */
#define _FEND                 return;
#define _WDT                  PLC_WDT_REFRESH();
#define _CJ(p)                if (PLC_ON) { extern void plc_label_##p(void) __reentrant; plc_next = plc_label_##p; return; }
#define _CJP(p)               if (plc_rise(__COUNTER__, PLC_ON)) { \
                                  extern void plc_label_##p(void) __reentrant; plc_next = plc_label_##p; return; }

/* ---- applied instructions ----------------------------------------------
 * Each has a continuous and a pulse (P) form; the pulse form runs once on
 * the rising edge of its condition.  W is 16 or 32 (D prefix). */
#define PLC_EN                PLC_PIECE plc_en = PLC_ON,
#define PLC_ENP               PLC_PIECE plc_en = plc_rise(__COUNTER__, PLC_ON),
#define PLC_MOV(w, s, d)      PLC_PUT##w(d, plc_en, PLC_V##w(s));
#define PLC_ADD(w, a, b, d)   PLC_PUT##w(d, plc_en, PLC_V##w(a) + PLC_V##w(b));
#define PLC_SUB(w, a, b, d)   PLC_PUT##w(d, plc_en, PLC_V##w(a) - PLC_V##w(b));
#define PLC_WAND(w, a, b, d)  PLC_PUT##w(d, plc_en, PLC_V##w(a) & PLC_V##w(b));
#define PLC_WOR(w, a, b, d)   PLC_PUT##w(d, plc_en, PLC_V##w(a) | PLC_V##w(b));
#define PLC_WXOR(w, a, b, d)  PLC_PUT##w(d, plc_en, PLC_V##w(a) ^ PLC_V##w(b));
#define PLC_INC(w, d)         PLC_PUT##w(d, plc_en, PLC_V##w(d) + 1);
#define PLC_DEC(w, d)         PLC_PUT##w(d, plc_en, PLC_V##w(d) - 1);
#define PLC_NEG(w, d)         PLC_PUT##w(d, plc_en, -PLC_V##w(d));
#define PLC_BCD(w, s, d)      PLC_PUT##w(d, plc_en, plc_bcd(PLC_V##w(s)));
/* BIN reads its source as unsigned: H9999 is 9999, not a negative number. */
#define PLC_BIN(w, s, d)      PLC_PUT##w(d, plc_en, plc_bin(PLC_V##w(s) & PLC_WIDTH##w));
#define PLC_WIDTH16           0xFFFFL
#define PLC_WIDTH32           -1L
#define PLC_CMP(w, a, b, d)   PLC_PUTBITS(d, 3, plc_en, plc_cmp##w(PLC_V##w(a), PLC_V##w(b)) & 7);
#define PLC_ZCP(w, a, b, s, d) PLC_PUTBITS(d, 3, plc_en, plc_zcp##w(PLC_V##w(a), PLC_V##w(b), PLC_V##w(s)));
/* 16-bit MUL writes a 32-bit product (d, d+1); DMUL a 64-bit one. */
#define PLC_MUL16(a, b, d)    PLC_PUT32(d, plc_en, (long)PLC_V16(a) * PLC_V16(b));
#define PLC_MUL32(a, b, d)    plc_mul32(PLC_V32(a), PLC_V32(b)), \
                              PLC_PUT32(d, plc_en, plc_wide[0]), \
                              PLC_PUT32(PLC_NEXT32(d), plc_en, plc_wide[1]);
/* DIV: quotient to d, remainder to d+1 (DDIV: d,d+1 and d+2,d+3). */
#define PLC_DIV16(a, b, d)    plc_wide[0] = plc_div16(PLC_V16(a), PLC_V16(b)), \
                              PLC_PUT32(d, plc_en, plc_wide[0]);
#define PLC_DIV32(a, b, d)    plc_wide[0] = plc_div32(PLC_V32(a), PLC_V32(b)), \
                              PLC_PUT32(d, plc_en, plc_wide[0]), \
                              PLC_PUT32(PLC_NEXT32(d), plc_en, plc_wide[1]);
/* The data register pair after a 32-bit one. */
#define PLC_NEXT32(d)         PLC_BY_KIND(PLC_NEXT32, d)(d)
#define PLC_NEXT32_W(t)       PLC_NEXT32_WORD
#define PLC_NEXT32_N(x)       PLC_MISSING
#define PLC_NEXT32_WORD(t)    (W, PLC_ARR(t), PLC_IDX(t) + 2)
#define PLC_ALT(d)            PLC_BITOP(PLC_FLIPBIT, d, plc_en);
/* ZRST d1 d2: both ends of the same device type. */
#define PLC_ZRST(a, b)        PLC_BY_KIND(PLC_ZRST, a)(a, b);
#define PLC_ZRST_B(t)         PLC_ZRST_BITS
#define PLC_ZRST_W(t)         PLC_ZRST_WORDS
#define PLC_ZRST_T(t)         PLC_ZRST_TIMERS
#define PLC_ZRST_C(t)         PLC_ZRST_C16
#define PLC_ZRST_N(x)         PLC_MISSING_
#define PLC_ZRST_BITS(a, b)   plc_zrst_bits(PLC_ARR(a), PLC_IDX(a), PLC_IDX(b), plc_en)
#define PLC_ZRST_WORDS(a, b)  plc_zrst_words(&PLC_V16_W(a), &PLC_V16_W(b), plc_en)
#define PLC_ZRST_TIMERS(a, b) PLC_ZRST_WORDS(a, b), plc_zrst_bits(plc_td, PLC_IDX(a), PLC_IDX(b), plc_en)
#define PLC_ZRST_C16(a, b)    PLC_ZRST_WORDS(a, b), plc_zrst_bits(plc_cd, PLC_IDX(a), PLC_IDX(b), plc_en)

#define _MOV(s, d)            PLC_EN  PLC_MOV(16, s, d)
#define _MOVP(s, d)           PLC_ENP PLC_MOV(16, s, d)
#define _DMOV(s, d)           PLC_EN  PLC_MOV(32, s, d)
#define _DMOVP(s, d)          PLC_ENP PLC_MOV(32, s, d)
#define _CMP(...)             PLC_CAT(PLC_CMP_ARGS, PLC_NARGS(__VA_ARGS__))(PLC_EN, 16, __VA_ARGS__)
#define _CMPP(...)            PLC_CAT(PLC_CMP_ARGS, PLC_NARGS(__VA_ARGS__))(PLC_ENP, 16, __VA_ARGS__)
#define _DCMP(...)            PLC_CAT(PLC_CMP_ARGS, PLC_NARGS(__VA_ARGS__))(PLC_EN, 32, __VA_ARGS__)
#define _DCMPP(...)           PLC_CAT(PLC_CMP_ARGS, PLC_NARGS(__VA_ARGS__))(PLC_ENP, 32, __VA_ARGS__)
#define PLC_NARGS(...)        PLC_NARGS_(__VA_ARGS__, 5, 4, 3, 2, 1, ~)
#define PLC_NARGS_(a, b, c, d, e, n, ...) n
#define PLC_CMP_ARGS3(en, w, a, b, d) en PLC_CMP(w, a, b, d)
#define PLC_CMP_ARGS2(en, w, a, b)    PLC_UNSUPPORTED(CMP_with_two_operands)
#define _ZCP(a, b, s, d)      PLC_EN  PLC_ZCP(16, a, b, s, d)
#define _ZCPP(a, b, s, d)     PLC_ENP PLC_ZCP(16, a, b, s, d)
#define _DZCP(a, b, s, d)     PLC_EN  PLC_ZCP(32, a, b, s, d)
#define _DZCPP(a, b, s, d)    PLC_ENP PLC_ZCP(32, a, b, s, d)
#define _ADD(a, b, d)         PLC_EN  PLC_ADD(16, a, b, d)
#define _ADDP(a, b, d)        PLC_ENP PLC_ADD(16, a, b, d)
#define _DADD(a, b, d)        PLC_EN  PLC_ADD(32, a, b, d)
#define _DADDP(a, b, d)       PLC_ENP PLC_ADD(32, a, b, d)
#define _SUB(a, b, d)         PLC_EN  PLC_SUB(16, a, b, d)
#define _SUBP(a, b, d)        PLC_ENP PLC_SUB(16, a, b, d)
#define _DSUB(a, b, d)        PLC_EN  PLC_SUB(32, a, b, d)
#define _DSUBP(a, b, d)       PLC_ENP PLC_SUB(32, a, b, d)
#define _MUL(a, b, d)         PLC_EN  PLC_MUL16(a, b, d)
#define _MULP(a, b, d)        PLC_ENP PLC_MUL16(a, b, d)
#define _DMUL(a, b, d)        PLC_EN  PLC_MUL32(a, b, d)
#define _DMULP(a, b, d)       PLC_ENP PLC_MUL32(a, b, d)
#define _DIV(a, b, d)         PLC_EN  PLC_DIV16(a, b, d)
#define _DIVP(a, b, d)        PLC_ENP PLC_DIV16(a, b, d)
#define _DDIV(a, b, d)        PLC_EN  PLC_DIV32(a, b, d)
#define _DDIVP(a, b, d)       PLC_ENP PLC_DIV32(a, b, d)
#define _INC(d)               PLC_EN  PLC_INC(16, d)
#define _INCP(d)              PLC_ENP PLC_INC(16, d)
#define _DINC(d)              PLC_EN  PLC_INC(32, d)
#define _DINCP(d)             PLC_ENP PLC_INC(32, d)
#define _DEC(d)               PLC_EN  PLC_DEC(16, d)
#define _DECP(d)              PLC_ENP PLC_DEC(16, d)
#define _DDEC(d)              PLC_EN  PLC_DEC(32, d)
#define _DDECP(d)             PLC_ENP PLC_DEC(32, d)
#define _WAND(a, b, d)        PLC_EN  PLC_WAND(16, a, b, d)
#define _WANDP(a, b, d)       PLC_ENP PLC_WAND(16, a, b, d)
#define _DWAND(a, b, d)       PLC_EN  PLC_WAND(32, a, b, d)
#define _DWANDP(a, b, d)      PLC_ENP PLC_WAND(32, a, b, d)
#define _WOR(a, b, d)         PLC_EN  PLC_WOR(16, a, b, d)
#define _WORP(a, b, d)        PLC_ENP PLC_WOR(16, a, b, d)
#define _DWOR(a, b, d)        PLC_EN  PLC_WOR(32, a, b, d)
#define _DWORP(a, b, d)       PLC_ENP PLC_WOR(32, a, b, d)
#define _WXOR(a, b, d)        PLC_EN  PLC_WXOR(16, a, b, d)
#define _WXORP(a, b, d)       PLC_ENP PLC_WXOR(16, a, b, d)
#define _DWXOR(a, b, d)       PLC_EN  PLC_WXOR(32, a, b, d)
#define _DWXORP(a, b, d)      PLC_ENP PLC_WXOR(32, a, b, d)
#define _NEG(d)               PLC_EN  PLC_NEG(16, d)
#define _NEGP(d)              PLC_ENP PLC_NEG(16, d)
#define _DNEG(d)              PLC_EN  PLC_NEG(32, d)
#define _DNEGP(d)             PLC_ENP PLC_NEG(32, d)
#define _BCD(s, d)            PLC_EN  PLC_BCD(16, s, d)
#define _BCDP(s, d)           PLC_ENP PLC_BCD(16, s, d)
#define _DBCD(s, d)           PLC_EN  PLC_BCD(32, s, d)
#define _DBCDP(s, d)          PLC_ENP PLC_BCD(32, s, d)
#define _BIN(s, d)            PLC_EN  PLC_BIN(16, s, d)
#define _BINP(s, d)           PLC_ENP PLC_BIN(16, s, d)
#define _DBIN(s, d)           PLC_EN  PLC_BIN(32, s, d)
#define _DBINP(s, d)          PLC_ENP PLC_BIN(32, s, d)
#define _ZRST(a, b)           PLC_EN  PLC_ZRST(a, b)
#define _ZRSTP(a, b)          PLC_ENP PLC_ZRST(a, b)
#define _ALT(d)               PLC_EN  PLC_ALT(d)
#define _ALTP(d)              PLC_ENP PLC_ALT(d)

/* Compare contacts: LD starts a block, AND/OR join the current one. */
#define PLC_CMPBIT(w, a, b, op) ((plc_cmp##w(PLC_V##w(a), PLC_V##w(b)) >> PLC_CMP_##op) & 1)
#define PLC_LDCMP(w, a, b, op)  PLC_PIECE PLC_PUSH(), plc_acc = PLC_CMPBIT(w, a, b, op);
#define PLC_ANDCMP(w, a, b, op) plc_acc &= PLC_CMPBIT(w, a, b, op);
#define PLC_ORCMP(w, a, b, op)  plc_acc |= PLC_CMPBIT(w, a, b, op);
#define _LD_EQ(a, b)          PLC_LDCMP(16, a, b, EQ)
#define _LD_GT(a, b)          PLC_LDCMP(16, a, b, GT)
#define _LD_LT(a, b)          PLC_LDCMP(16, a, b, LT)
#define _LD_NE(a, b)          PLC_LDCMP(16, a, b, NE)
#define _LD_LE(a, b)          PLC_LDCMP(16, a, b, LE)
#define _LD_GE(a, b)          PLC_LDCMP(16, a, b, GE)
#define _AND_EQ(a, b)         PLC_ANDCMP(16, a, b, EQ)
#define _AND_GT(a, b)         PLC_ANDCMP(16, a, b, GT)
#define _AND_LT(a, b)         PLC_ANDCMP(16, a, b, LT)
#define _AND_NE(a, b)         PLC_ANDCMP(16, a, b, NE)
#define _AND_LE(a, b)         PLC_ANDCMP(16, a, b, LE)
#define _AND_GE(a, b)         PLC_ANDCMP(16, a, b, GE)
#define _OR_EQ(a, b)          PLC_ORCMP(16, a, b, EQ)
#define _OR_GT(a, b)          PLC_ORCMP(16, a, b, GT)
#define _OR_LT(a, b)          PLC_ORCMP(16, a, b, LT)
#define _OR_NE(a, b)          PLC_ORCMP(16, a, b, NE)
#define _OR_LE(a, b)          PLC_ORCMP(16, a, b, LE)
#define _OR_GE(a, b)          PLC_ORCMP(16, a, b, GE)
#define _DLD_EQ(a, b)         PLC_LDCMP(32, a, b, EQ)
#define _DLD_GT(a, b)         PLC_LDCMP(32, a, b, GT)
#define _DLD_LT(a, b)         PLC_LDCMP(32, a, b, LT)
#define _DLD_NE(a, b)         PLC_LDCMP(32, a, b, NE)
#define _DLD_LE(a, b)         PLC_LDCMP(32, a, b, LE)
#define _DLD_GE(a, b)         PLC_LDCMP(32, a, b, GE)
#define _DAND_EQ(a, b)        PLC_ANDCMP(32, a, b, EQ)
#define _DAND_GT(a, b)        PLC_ANDCMP(32, a, b, GT)
#define _DAND_LT(a, b)        PLC_ANDCMP(32, a, b, LT)
#define _DAND_NE(a, b)        PLC_ANDCMP(32, a, b, NE)
#define _DAND_LE(a, b)        PLC_ANDCMP(32, a, b, LE)
#define _DAND_GE(a, b)        PLC_ANDCMP(32, a, b, GE)
#define _DOR_EQ(a, b)         PLC_ORCMP(32, a, b, EQ)
#define _DOR_GT(a, b)         PLC_ORCMP(32, a, b, GT)
#define _DOR_LT(a, b)         PLC_ORCMP(32, a, b, LT)
#define _DOR_NE(a, b)         PLC_ORCMP(32, a, b, NE)
#define _DOR_LE(a, b)         PLC_ORCMP(32, a, b, LE)
#define _DOR_GE(a, b)         PLC_ORCMP(32, a, b, GE)

/* ---- instructions this runtime does not provide (generated) ---- */
#define _ERROR PLC_UNSUPPORTED(ERROR_no_instruction_for_this_word)
#define _DERROR PLC_UNSUPPORTED(DERROR_no_instruction_for_this_word)
#define _DCJ(...) PLC_UNSUPPORTED(DCJ)
#define _DCJP(...) PLC_UNSUPPORTED(DCJP)
#define _CALL(...) PLC_UNSUPPORTED(CALL)
#define _DCALL(...) PLC_UNSUPPORTED(DCALL)
#define _CALLP(...) PLC_UNSUPPORTED(CALLP)
#define _DCALLP(...) PLC_UNSUPPORTED(DCALLP)
#define _SRET PLC_UNSUPPORTED(SRET)
#define _DSRET PLC_UNSUPPORTED(DSRET)
#define _IRET PLC_UNSUPPORTED(IRET)
#define _DIRET PLC_UNSUPPORTED(DIRET)
#define _EI PLC_UNSUPPORTED(EI)
#define _DEI PLC_UNSUPPORTED(DEI)
#define _DI PLC_UNSUPPORTED(DI)
#define _DDI PLC_UNSUPPORTED(DDI)
#define _DFEND PLC_UNSUPPORTED(DFEND)
#define _DWDT PLC_UNSUPPORTED(DWDT)
#define _FOR(...) PLC_UNSUPPORTED(FOR)
#define _DFOR(...) PLC_UNSUPPORTED(DFOR)
#define _FORP(...) PLC_UNSUPPORTED(FORP)
#define _DFORP(...) PLC_UNSUPPORTED(DFORP)
#define _NEXT PLC_UNSUPPORTED(NEXT)
#define _DNEXT PLC_UNSUPPORTED(DNEXT)
#define _SMOV(...) PLC_UNSUPPORTED(SMOV)
#define _DSMOV(...) PLC_UNSUPPORTED(DSMOV)
#define _SMOVP(...) PLC_UNSUPPORTED(SMOVP)
#define _DSMOVP(...) PLC_UNSUPPORTED(DSMOVP)
#define _BMOV(...) PLC_UNSUPPORTED(BMOV)
#define _DBMOV(...) PLC_UNSUPPORTED(DBMOV)
#define _BMOVP(...) PLC_UNSUPPORTED(BMOVP)
#define _DBMOVP(...) PLC_UNSUPPORTED(DBMOVP)
#define _RMOV(...) PLC_UNSUPPORTED(RMOV)
#define _DRMOV(...) PLC_UNSUPPORTED(DRMOV)
#define _RMOVP(...) PLC_UNSUPPORTED(RMOVP)
#define _DRMOVP(...) PLC_UNSUPPORTED(DRMOVP)
#define _XCH(...) PLC_UNSUPPORTED(XCH)
#define _DXCH(...) PLC_UNSUPPORTED(DXCH)
#define _XCHP(...) PLC_UNSUPPORTED(XCHP)
#define _DXCHP(...) PLC_UNSUPPORTED(DXCHP)
#define _ROR(...) PLC_UNSUPPORTED(ROR)
#define _DROR(...) PLC_UNSUPPORTED(DROR)
#define _RORP(...) PLC_UNSUPPORTED(RORP)
#define _DRORP(...) PLC_UNSUPPORTED(DRORP)
#define _ROL(...) PLC_UNSUPPORTED(ROL)
#define _DROL(...) PLC_UNSUPPORTED(DROL)
#define _ROLP(...) PLC_UNSUPPORTED(ROLP)
#define _DROLP(...) PLC_UNSUPPORTED(DROLP)
#define _RCR(...) PLC_UNSUPPORTED(RCR)
#define _DRCR(...) PLC_UNSUPPORTED(DRCR)
#define _RCRP(...) PLC_UNSUPPORTED(RCRP)
#define _DRCRP(...) PLC_UNSUPPORTED(DRCRP)
#define _RCL(...) PLC_UNSUPPORTED(RCL)
#define _DRCL(...) PLC_UNSUPPORTED(DRCL)
#define _RCLP(...) PLC_UNSUPPORTED(RCLP)
#define _DRCLP(...) PLC_UNSUPPORTED(DRCLP)
#define _SFTR(...) PLC_UNSUPPORTED(SFTR)
#define _DSFTR(...) PLC_UNSUPPORTED(DSFTR)
#define _SFTRP(...) PLC_UNSUPPORTED(SFTRP)
#define _DSFTRP(...) PLC_UNSUPPORTED(DSFTRP)
#define _SFTL(...) PLC_UNSUPPORTED(SFTL)
#define _DSFTL(...) PLC_UNSUPPORTED(DSFTL)
#define _SFTLP(...) PLC_UNSUPPORTED(SFTLP)
#define _DSFTLP(...) PLC_UNSUPPORTED(DSFTLP)
#define _WSFR(...) PLC_UNSUPPORTED(WSFR)
#define _DWSFR(...) PLC_UNSUPPORTED(DWSFR)
#define _WSFRP(...) PLC_UNSUPPORTED(WSFRP)
#define _DWSFRP(...) PLC_UNSUPPORTED(DWSFRP)
#define _WSFL(...) PLC_UNSUPPORTED(WSFL)
#define _DWSFL(...) PLC_UNSUPPORTED(DWSFL)
#define _WSFLP(...) PLC_UNSUPPORTED(WSFLP)
#define _DWSFLP(...) PLC_UNSUPPORTED(DWSFLP)
#define _SFWR(...) PLC_UNSUPPORTED(SFWR)
#define _DSFWR(...) PLC_UNSUPPORTED(DSFWR)
#define _SFWRP(...) PLC_UNSUPPORTED(SFWRP)
#define _DSFWRP(...) PLC_UNSUPPORTED(DSFWRP)
#define _SFRD(...) PLC_UNSUPPORTED(SFRD)
#define _DSFRD(...) PLC_UNSUPPORTED(DSFRD)
#define _SFRDP(...) PLC_UNSUPPORTED(SFRDP)
#define _DSFRDP(...) PLC_UNSUPPORTED(DSFRDP)
#define _DZRST(...) PLC_UNSUPPORTED(DZRST)
#define _DZRSTP(...) PLC_UNSUPPORTED(DZRSTP)
#define _DECO(...) PLC_UNSUPPORTED(DECO)
#define _DDECO(...) PLC_UNSUPPORTED(DDECO)
#define _DECOP(...) PLC_UNSUPPORTED(DECOP)
#define _DDECOP(...) PLC_UNSUPPORTED(DDECOP)
#define _DNCO(...) PLC_UNSUPPORTED(DNCO)
#define _DDNCO(...) PLC_UNSUPPORTED(DDNCO)
#define _DNCOP(...) PLC_UNSUPPORTED(DNCOP)
#define _DDNCOP(...) PLC_UNSUPPORTED(DDNCOP)
#define _SUM(...) PLC_UNSUPPORTED(SUM)
#define _DSUM(...) PLC_UNSUPPORTED(DSUM)
#define _SUMP(...) PLC_UNSUPPORTED(SUMP)
#define _DSUMP(...) PLC_UNSUPPORTED(DSUMP)
#define _BON(...) PLC_UNSUPPORTED(BON)
#define _DBON(...) PLC_UNSUPPORTED(DBON)
#define _BONP(...) PLC_UNSUPPORTED(BONP)
#define _DBONP(...) PLC_UNSUPPORTED(DBONP)
#define _MEAN(...) PLC_UNSUPPORTED(MEAN)
#define _DMEAN(...) PLC_UNSUPPORTED(DMEAN)
#define _MEANP(...) PLC_UNSUPPORTED(MEANP)
#define _DMEANP(...) PLC_UNSUPPORTED(DMEANP)
#define _ANS(...) PLC_UNSUPPORTED(ANS)
#define _DANS(...) PLC_UNSUPPORTED(DANS)
#define _ANSP(...) PLC_UNSUPPORTED(ANSP)
#define _DANSP(...) PLC_UNSUPPORTED(DANSP)
#define _ANR PLC_UNSUPPORTED(ANR)
#define _DANR PLC_UNSUPPORTED(DANR)
#define _SOR(...) PLC_UNSUPPORTED(SOR)
#define _DSOR(...) PLC_UNSUPPORTED(DSOR)
#define _SORP(...) PLC_UNSUPPORTED(SORP)
#define _DSORP(...) PLC_UNSUPPORTED(DSORP)
#define _FLT(...) PLC_UNSUPPORTED(FLT)
#define _DFLT(...) PLC_UNSUPPORTED(DFLT)
#define _FLTP(...) PLC_UNSUPPORTED(FLTP)
#define _DFLTP(...) PLC_UNSUPPORTED(DFLTP)
#define _REF(...) PLC_UNSUPPORTED(REF)
#define _DREF(...) PLC_UNSUPPORTED(DREF)
#define _REFP(...) PLC_UNSUPPORTED(REFP)
#define _DREFP(...) PLC_UNSUPPORTED(DREFP)
#define _REFF(...) PLC_UNSUPPORTED(REFF)
#define _DREFF(...) PLC_UNSUPPORTED(DREFF)
#define _REFFP(...) PLC_UNSUPPORTED(REFFP)
#define _DREFFP(...) PLC_UNSUPPORTED(DREFFP)
#define _MTR(...) PLC_UNSUPPORTED(MTR)
#define _DMTR(...) PLC_UNSUPPORTED(DMTR)
#define _MTRP(...) PLC_UNSUPPORTED(MTRP)
#define _DMTRP(...) PLC_UNSUPPORTED(DMTRP)
#define _HSCS(...) PLC_UNSUPPORTED(HSCS)
#define _DHSCS(...) PLC_UNSUPPORTED(DHSCS)
#define _HSCSP(...) PLC_UNSUPPORTED(HSCSP)
#define _DHSCSP(...) PLC_UNSUPPORTED(DHSCSP)
#define _HSCR(...) PLC_UNSUPPORTED(HSCR)
#define _DHSCR(...) PLC_UNSUPPORTED(DHSCR)
#define _HSCRP(...) PLC_UNSUPPORTED(HSCRP)
#define _DHSCRP(...) PLC_UNSUPPORTED(DHSCRP)
#define _HSZ(...) PLC_UNSUPPORTED(HSZ)
#define _DHSZ(...) PLC_UNSUPPORTED(DHSZ)
#define _HSZP(...) PLC_UNSUPPORTED(HSZP)
#define _DHSZP(...) PLC_UNSUPPORTED(DHSZP)
#define _SPD(...) PLC_UNSUPPORTED(SPD)
#define _DSPD(...) PLC_UNSUPPORTED(DSPD)
#define _SPDP(...) PLC_UNSUPPORTED(SPDP)
#define _DSPDP(...) PLC_UNSUPPORTED(DSPDP)
#define _PLSY(...) PLC_UNSUPPORTED(PLSY)
#define _DPLSY(...) PLC_UNSUPPORTED(DPLSY)
#define _PLSYP(...) PLC_UNSUPPORTED(PLSYP)
#define _DPLSYP(...) PLC_UNSUPPORTED(DPLSYP)
#define _PWM(...) PLC_UNSUPPORTED(PWM)
#define _DPWM(...) PLC_UNSUPPORTED(DPWM)
#define _PWMP(...) PLC_UNSUPPORTED(PWMP)
#define _DPWMP(...) PLC_UNSUPPORTED(DPWMP)
#define _PLSR(...) PLC_UNSUPPORTED(PLSR)
#define _DPLSR(...) PLC_UNSUPPORTED(DPLSR)
#define _PLSRP(...) PLC_UNSUPPORTED(PLSRP)
#define _DPLSRP(...) PLC_UNSUPPORTED(DPLSRP)
#define _IST(...) PLC_UNSUPPORTED(IST)
#define _DIST(...) PLC_UNSUPPORTED(DIST)
#define _ISTP(...) PLC_UNSUPPORTED(ISTP)
#define _DISTP(...) PLC_UNSUPPORTED(DISTP)
#define _SER(...) PLC_UNSUPPORTED(SER)
#define _DSER(...) PLC_UNSUPPORTED(DSER)
#define _SERP(...) PLC_UNSUPPORTED(SERP)
#define _DSERP(...) PLC_UNSUPPORTED(DSERP)
#define _ABSD(...) PLC_UNSUPPORTED(ABSD)
#define _DABSD(...) PLC_UNSUPPORTED(DABSD)
#define _ABSDP(...) PLC_UNSUPPORTED(ABSDP)
#define _DABSDP(...) PLC_UNSUPPORTED(DABSDP)
#define _INCD(...) PLC_UNSUPPORTED(INCD)
#define _DINCD(...) PLC_UNSUPPORTED(DINCD)
#define _INCDP(...) PLC_UNSUPPORTED(INCDP)
#define _DINCDP(...) PLC_UNSUPPORTED(DINCDP)
#define _TTMR(...) PLC_UNSUPPORTED(TTMR)
#define _DTTMR(...) PLC_UNSUPPORTED(DTTMR)
#define _TTMRP(...) PLC_UNSUPPORTED(TTMRP)
#define _DTTMRP(...) PLC_UNSUPPORTED(DTTMRP)
#define _STMR(...) PLC_UNSUPPORTED(STMR)
#define _DSTMR(...) PLC_UNSUPPORTED(DSTMR)
#define _STMRP(...) PLC_UNSUPPORTED(STMRP)
#define _DSTMRP(...) PLC_UNSUPPORTED(DSTMRP)
#define _DALT(...) PLC_UNSUPPORTED(DALT)
#define _DALTP(...) PLC_UNSUPPORTED(DALTP)
#define _RAMP(...) PLC_UNSUPPORTED(RAMP)
#define _DRAMP(...) PLC_UNSUPPORTED(DRAMP)
#define _RAMPP(...) PLC_UNSUPPORTED(RAMPP)
#define _DRAMPP(...) PLC_UNSUPPORTED(DRAMPP)
#define _ROTC(...) PLC_UNSUPPORTED(ROTC)
#define _DROTC(...) PLC_UNSUPPORTED(DROTC)
#define _ROTCP(...) PLC_UNSUPPORTED(ROTCP)
#define _DROTCP(...) PLC_UNSUPPORTED(DROTCP)
#define _SORT(...) PLC_UNSUPPORTED(SORT)
#define _DSORT(...) PLC_UNSUPPORTED(DSORT)
#define _SORTP(...) PLC_UNSUPPORTED(SORTP)
#define _DSORTP(...) PLC_UNSUPPORTED(DSORTP)
#define _TKY(...) PLC_UNSUPPORTED(TKY)
#define _DTKY(...) PLC_UNSUPPORTED(DTKY)
#define _TKYP(...) PLC_UNSUPPORTED(TKYP)
#define _DTKYP(...) PLC_UNSUPPORTED(DTKYP)
#define _HKY(...) PLC_UNSUPPORTED(HKY)
#define _DHKY(...) PLC_UNSUPPORTED(DHKY)
#define _HKYP(...) PLC_UNSUPPORTED(HKYP)
#define _DHKYP(...) PLC_UNSUPPORTED(DHKYP)
#define _DSW(...) PLC_UNSUPPORTED(DSW)
#define _DDSW(...) PLC_UNSUPPORTED(DDSW)
#define _DSWP(...) PLC_UNSUPPORTED(DSWP)
#define _DDSWP(...) PLC_UNSUPPORTED(DDSWP)
#define _SEGD(...) PLC_UNSUPPORTED(SEGD)
#define _DSEGD(...) PLC_UNSUPPORTED(DSEGD)
#define _SEGDP(...) PLC_UNSUPPORTED(SEGDP)
#define _DSEGDP(...) PLC_UNSUPPORTED(DSEGDP)
#define _SEGL(...) PLC_UNSUPPORTED(SEGL)
#define _DSEGL(...) PLC_UNSUPPORTED(DSEGL)
#define _SEGLP(...) PLC_UNSUPPORTED(SEGLP)
#define _DSEGLP(...) PLC_UNSUPPORTED(DSEGLP)
#define _ARWS(...) PLC_UNSUPPORTED(ARWS)
#define _DARWS(...) PLC_UNSUPPORTED(DARWS)
#define _ARWSP(...) PLC_UNSUPPORTED(ARWSP)
#define _DARWSP(...) PLC_UNSUPPORTED(DARWSP)
#define _ASC(...) PLC_UNSUPPORTED(ASC)
#define _DASC(...) PLC_UNSUPPORTED(DASC)
#define _ASCP(...) PLC_UNSUPPORTED(ASCP)
#define _DASCP(...) PLC_UNSUPPORTED(DASCP)
#define _PR(...) PLC_UNSUPPORTED(PR)
#define _DPR(...) PLC_UNSUPPORTED(DPR)
#define _PRP(...) PLC_UNSUPPORTED(PRP)
#define _DPRP(...) PLC_UNSUPPORTED(DPRP)
#define _FROM(...) PLC_UNSUPPORTED(FROM)
#define _DFROM(...) PLC_UNSUPPORTED(DFROM)
#define _FROMP(...) PLC_UNSUPPORTED(FROMP)
#define _DFROMP(...) PLC_UNSUPPORTED(DFROMP)
#define _TO(...) PLC_UNSUPPORTED(TO)
#define _DTO(...) PLC_UNSUPPORTED(DTO)
#define _TOP(...) PLC_UNSUPPORTED(TOP)
#define _DTOP(...) PLC_UNSUPPORTED(DTOP)
#define _RS(...) PLC_UNSUPPORTED(RS)
#define _DRS(...) PLC_UNSUPPORTED(DRS)
#define _RSP(...) PLC_UNSUPPORTED(RSP)
#define _DRSP(...) PLC_UNSUPPORTED(DRSP)
#define _PRUN(...) PLC_UNSUPPORTED(PRUN)
#define _DPRUN(...) PLC_UNSUPPORTED(DPRUN)
#define _PRUNP(...) PLC_UNSUPPORTED(PRUNP)
#define _DPRUNP(...) PLC_UNSUPPORTED(DPRUNP)
#define _ASCI(...) PLC_UNSUPPORTED(ASCI)
#define _DASCI(...) PLC_UNSUPPORTED(DASCI)
#define _ASCIP(...) PLC_UNSUPPORTED(ASCIP)
#define _DASCIP(...) PLC_UNSUPPORTED(DASCIP)
#define _HEX(...) PLC_UNSUPPORTED(HEX)
#define _DHEX(...) PLC_UNSUPPORTED(DHEX)
#define _HEXP(...) PLC_UNSUPPORTED(HEXP)
#define _DHEXP(...) PLC_UNSUPPORTED(DHEXP)
#define _CCD(...) PLC_UNSUPPORTED(CCD)
#define _DCCD(...) PLC_UNSUPPORTED(DCCD)
#define _CCDP(...) PLC_UNSUPPORTED(CCDP)
#define _DCCDP(...) PLC_UNSUPPORTED(DCCDP)
#define _VRRD(...) PLC_UNSUPPORTED(VRRD)
#define _DVRRD(...) PLC_UNSUPPORTED(DVRRD)
#define _VRRDP(...) PLC_UNSUPPORTED(VRRDP)
#define _DVRRDP(...) PLC_UNSUPPORTED(DVRRDP)
#define _VRSC(...) PLC_UNSUPPORTED(VRSC)
#define _DVRSC(...) PLC_UNSUPPORTED(DVRSC)
#define _VRSCP(...) PLC_UNSUPPORTED(VRSCP)
#define _DVRSCP(...) PLC_UNSUPPORTED(DVRSCP)
#define _PID(...) PLC_UNSUPPORTED(PID)
#define _DPID(...) PLC_UNSUPPORTED(DPID)
#define _PIDP(...) PLC_UNSUPPORTED(PIDP)
#define _DPIDP(...) PLC_UNSUPPORTED(DPIDP)
#define _ECMP(...) PLC_UNSUPPORTED(ECMP)
#define _DECMP(...) PLC_UNSUPPORTED(DECMP)
#define _ECMPP(...) PLC_UNSUPPORTED(ECMPP)
#define _DECMPP(...) PLC_UNSUPPORTED(DECMPP)
#define _EZCP(...) PLC_UNSUPPORTED(EZCP)
#define _DEZCP(...) PLC_UNSUPPORTED(DEZCP)
#define _EZCPP(...) PLC_UNSUPPORTED(EZCPP)
#define _DEZCPP(...) PLC_UNSUPPORTED(DEZCPP)
#define _EBCD(...) PLC_UNSUPPORTED(EBCD)
#define _DEBCD(...) PLC_UNSUPPORTED(DEBCD)
#define _EBCDP(...) PLC_UNSUPPORTED(EBCDP)
#define _DEBCDP(...) PLC_UNSUPPORTED(DEBCDP)
#define _EBIN(...) PLC_UNSUPPORTED(EBIN)
#define _DEBIN(...) PLC_UNSUPPORTED(DEBIN)
#define _EBINP(...) PLC_UNSUPPORTED(EBINP)
#define _DEBINP(...) PLC_UNSUPPORTED(DEBINP)
#define _EADD(...) PLC_UNSUPPORTED(EADD)
#define _DEADD(...) PLC_UNSUPPORTED(DEADD)
#define _EADDP(...) PLC_UNSUPPORTED(EADDP)
#define _DEADDP(...) PLC_UNSUPPORTED(DEADDP)
#define _ESUB(...) PLC_UNSUPPORTED(ESUB)
#define _DESUB(...) PLC_UNSUPPORTED(DESUB)
#define _ESUBP(...) PLC_UNSUPPORTED(ESUBP)
#define _DESUBP(...) PLC_UNSUPPORTED(DESUBP)
#define _EMUL(...) PLC_UNSUPPORTED(EMUL)
#define _DEMUL(...) PLC_UNSUPPORTED(DEMUL)
#define _EMULP(...) PLC_UNSUPPORTED(EMULP)
#define _DEMULP(...) PLC_UNSUPPORTED(DEMULP)
#define _EDIV(...) PLC_UNSUPPORTED(EDIV)
#define _DEDIV(...) PLC_UNSUPPORTED(DEDIV)
#define _EDIVP(...) PLC_UNSUPPORTED(EDIVP)
#define _DEDIVP(...) PLC_UNSUPPORTED(DEDIVP)
#define _ESOR(...) PLC_UNSUPPORTED(ESOR)
#define _DESOR(...) PLC_UNSUPPORTED(DESOR)
#define _ESORP(...) PLC_UNSUPPORTED(ESORP)
#define _DESORP(...) PLC_UNSUPPORTED(DESORP)
#define _INT(...) PLC_UNSUPPORTED(INT)
#define _DINT(...) PLC_UNSUPPORTED(DINT)
#define _INTP(...) PLC_UNSUPPORTED(INTP)
#define _DINTP(...) PLC_UNSUPPORTED(DINTP)
#define _SIN(...) PLC_UNSUPPORTED(SIN)
#define _DSIN(...) PLC_UNSUPPORTED(DSIN)
#define _SINP(...) PLC_UNSUPPORTED(SINP)
#define _DSINP(...) PLC_UNSUPPORTED(DSINP)
#define _COS(...) PLC_UNSUPPORTED(COS)
#define _DCOS(...) PLC_UNSUPPORTED(DCOS)
#define _COSP(...) PLC_UNSUPPORTED(COSP)
#define _DCOSP(...) PLC_UNSUPPORTED(DCOSP)
#define _TAN(...) PLC_UNSUPPORTED(TAN)
#define _DTAN(...) PLC_UNSUPPORTED(DTAN)
#define _TANP(...) PLC_UNSUPPORTED(TANP)
#define _DTANP(...) PLC_UNSUPPORTED(DTANP)
#define _SWAP(...) PLC_UNSUPPORTED(SWAP)
#define _DSWAP(...) PLC_UNSUPPORTED(DSWAP)
#define _SWAPP(...) PLC_UNSUPPORTED(SWAPP)
#define _DSWAPP(...) PLC_UNSUPPORTED(DSWAPP)
#define _ABS(...) PLC_UNSUPPORTED(ABS)
#define _DABS(...) PLC_UNSUPPORTED(DABS)
#define _ABSP(...) PLC_UNSUPPORTED(ABSP)
#define _DABSP(...) PLC_UNSUPPORTED(DABSP)
#define _ZRN(...) PLC_UNSUPPORTED(ZRN)
#define _DZRN(...) PLC_UNSUPPORTED(DZRN)
#define _ZRNP(...) PLC_UNSUPPORTED(ZRNP)
#define _DZRNP(...) PLC_UNSUPPORTED(DZRNP)
#define _PLSV(...) PLC_UNSUPPORTED(PLSV)
#define _DPLSV(...) PLC_UNSUPPORTED(DPLSV)
#define _PLSVP(...) PLC_UNSUPPORTED(PLSVP)
#define _DPLSVP(...) PLC_UNSUPPORTED(DPLSVP)
#define _DRVI(...) PLC_UNSUPPORTED(DRVI)
#define _DDRVI(...) PLC_UNSUPPORTED(DDRVI)
#define _DRVIP(...) PLC_UNSUPPORTED(DRVIP)
#define _DDRVIP(...) PLC_UNSUPPORTED(DDRVIP)
#define _DRVA(...) PLC_UNSUPPORTED(DRVA)
#define _DDRVA(...) PLC_UNSUPPORTED(DDRVA)
#define _DRVAP(...) PLC_UNSUPPORTED(DRVAP)
#define _DDRVAP(...) PLC_UNSUPPORTED(DDRVAP)
#define _TCMP(...) PLC_UNSUPPORTED(TCMP)
#define _DTCMP(...) PLC_UNSUPPORTED(DTCMP)
#define _TCMPP(...) PLC_UNSUPPORTED(TCMPP)
#define _DTCMPP(...) PLC_UNSUPPORTED(DTCMPP)
#define _TZCP(...) PLC_UNSUPPORTED(TZCP)
#define _DTZCP(...) PLC_UNSUPPORTED(DTZCP)
#define _TZCPP(...) PLC_UNSUPPORTED(TZCPP)
#define _DTZCPP(...) PLC_UNSUPPORTED(DTZCPP)
#define _TADD(...) PLC_UNSUPPORTED(TADD)
#define _DTADD(...) PLC_UNSUPPORTED(DTADD)
#define _TADDP(...) PLC_UNSUPPORTED(TADDP)
#define _DTADDP(...) PLC_UNSUPPORTED(DTADDP)
#define _TSUB(...) PLC_UNSUPPORTED(TSUB)
#define _DTSUB(...) PLC_UNSUPPORTED(DTSUB)
#define _TSUBP(...) PLC_UNSUPPORTED(TSUBP)
#define _DTSUBP(...) PLC_UNSUPPORTED(DTSUBP)
#define _TRD(...) PLC_UNSUPPORTED(TRD)
#define _DTRD(...) PLC_UNSUPPORTED(DTRD)
#define _TRDP(...) PLC_UNSUPPORTED(TRDP)
#define _DTRDP(...) PLC_UNSUPPORTED(DTRDP)
#define _TWR(...) PLC_UNSUPPORTED(TWR)
#define _DTWR(...) PLC_UNSUPPORTED(DTWR)
#define _TWRP(...) PLC_UNSUPPORTED(TWRP)
#define _DTWRP(...) PLC_UNSUPPORTED(DTWRP)
#define _HOUR(...) PLC_UNSUPPORTED(HOUR)
#define _DHOUR(...) PLC_UNSUPPORTED(DHOUR)
#define _HOURP(...) PLC_UNSUPPORTED(HOURP)
#define _DHOURP(...) PLC_UNSUPPORTED(DHOURP)
#define _GRY(...) PLC_UNSUPPORTED(GRY)
#define _DGRY(...) PLC_UNSUPPORTED(DGRY)
#define _GRYP(...) PLC_UNSUPPORTED(GRYP)
#define _DGRYP(...) PLC_UNSUPPORTED(DGRYP)
#define _GBIN(...) PLC_UNSUPPORTED(GBIN)
#define _DGBIN(...) PLC_UNSUPPORTED(DGBIN)
#define _GBINP(...) PLC_UNSUPPORTED(GBINP)
#define _DGBINP(...) PLC_UNSUPPORTED(DGBINP)
#define _RD3A(...) PLC_UNSUPPORTED(RD3A)
#define _DRD3A(...) PLC_UNSUPPORTED(DRD3A)
#define _RD3AP(...) PLC_UNSUPPORTED(RD3AP)
#define _DRD3AP(...) PLC_UNSUPPORTED(DRD3AP)
#define _WP3A(...) PLC_UNSUPPORTED(WP3A)
#define _DWP3A(...) PLC_UNSUPPORTED(DWP3A)
#define _WP3AP(...) PLC_UNSUPPORTED(WP3AP)
#define _DWP3AP(...) PLC_UNSUPPORTED(DWP3AP)
#define _LD_EQP(...) PLC_UNSUPPORTED(LD_EQP)
#define _DLD_EQP(...) PLC_UNSUPPORTED(DLD_EQP)
#define _LD_GTP(...) PLC_UNSUPPORTED(LD_GTP)
#define _DLD_GTP(...) PLC_UNSUPPORTED(DLD_GTP)
#define _LD_LTP(...) PLC_UNSUPPORTED(LD_LTP)
#define _DLD_LTP(...) PLC_UNSUPPORTED(DLD_LTP)
#define _LD_NEP(...) PLC_UNSUPPORTED(LD_NEP)
#define _DLD_NEP(...) PLC_UNSUPPORTED(DLD_NEP)
#define _LD_LEP(...) PLC_UNSUPPORTED(LD_LEP)
#define _DLD_LEP(...) PLC_UNSUPPORTED(DLD_LEP)
#define _LD_GEP(...) PLC_UNSUPPORTED(LD_GEP)
#define _DLD_GEP(...) PLC_UNSUPPORTED(DLD_GEP)
#define _AND_EQP(...) PLC_UNSUPPORTED(AND_EQP)
#define _DAND_EQP(...) PLC_UNSUPPORTED(DAND_EQP)
#define _AND_GTP(...) PLC_UNSUPPORTED(AND_GTP)
#define _DAND_GTP(...) PLC_UNSUPPORTED(DAND_GTP)
#define _AND_LTP(...) PLC_UNSUPPORTED(AND_LTP)
#define _DAND_LTP(...) PLC_UNSUPPORTED(DAND_LTP)
#define _AND_NEP(...) PLC_UNSUPPORTED(AND_NEP)
#define _DAND_NEP(...) PLC_UNSUPPORTED(DAND_NEP)
#define _AND_LEP(...) PLC_UNSUPPORTED(AND_LEP)
#define _DAND_LEP(...) PLC_UNSUPPORTED(DAND_LEP)
#define _AND_GEP(...) PLC_UNSUPPORTED(AND_GEP)
#define _DAND_GEP(...) PLC_UNSUPPORTED(DAND_GEP)
#define _OR_EQP(...) PLC_UNSUPPORTED(OR_EQP)
#define _DOR_EQP(...) PLC_UNSUPPORTED(DOR_EQP)
#define _OR_GTP(...) PLC_UNSUPPORTED(OR_GTP)
#define _DOR_GTP(...) PLC_UNSUPPORTED(DOR_GTP)
#define _OR_LTP(...) PLC_UNSUPPORTED(OR_LTP)
#define _DOR_LTP(...) PLC_UNSUPPORTED(DOR_LTP)
#define _OR_NEP(...) PLC_UNSUPPORTED(OR_NEP)
#define _DOR_NEP(...) PLC_UNSUPPORTED(DOR_NEP)
#define _OR_LEP(...) PLC_UNSUPPORTED(OR_LEP)
#define _DOR_LEP(...) PLC_UNSUPPORTED(DOR_LEP)
#define _OR_GEP(...) PLC_UNSUPPORTED(OR_GEP)
#define _DOR_GEP(...) PLC_UNSUPPORTED(DOR_GEP)
/* ---- end of instructions this runtime does not provide ---- */

/* ---- device names (generated) ---- */
#define _M8000_ (B, plc_sm, PLC_SM_RUN)
#define _M8001_ (B, plc_sm, PLC_SM_NEVER)
#define _M8002_ (B, plc_sm, PLC_SM_FIRST)
#define _M8003_ (B, plc_sm, PLC_SM_NOT_FIRST)
#define _M8011_ (B, plc_sm, PLC_SM_CLK10MS)
#define _M8012_ (B, plc_sm, PLC_SM_CLK100MS)
#define _M8013_ (B, plc_sm, PLC_SM_CLK1S)
#define _D8010 (W, plc_d8, PLC_D8_SCAN)
#define _D8011 (W, plc_d8, PLC_D8_SCAN_MIN)
#define _D8012 (W, plc_d8, PLC_D8_SCAN_MAX)
#define _P0 PLC_PIECE_NAMED(plc_label__P0) plc_at__P0
#define _P1 PLC_PIECE_NAMED(plc_label__P1) plc_at__P1
#define _P2 PLC_PIECE_NAMED(plc_label__P2) plc_at__P2
#define _P3 PLC_PIECE_NAMED(plc_label__P3) plc_at__P3
#define _P4 PLC_PIECE_NAMED(plc_label__P4) plc_at__P4
#define _P5 PLC_PIECE_NAMED(plc_label__P5) plc_at__P5
#define _P6 PLC_PIECE_NAMED(plc_label__P6) plc_at__P6
#define _P7 PLC_PIECE_NAMED(plc_label__P7) plc_at__P7
#define _P8 PLC_PIECE_NAMED(plc_label__P8) plc_at__P8
#define _P9 PLC_PIECE_NAMED(plc_label__P9) plc_at__P9
#define _P10 PLC_PIECE_NAMED(plc_label__P10) plc_at__P10
#define _P11 PLC_PIECE_NAMED(plc_label__P11) plc_at__P11
#define _P12 PLC_PIECE_NAMED(plc_label__P12) plc_at__P12
#define _P13 PLC_PIECE_NAMED(plc_label__P13) plc_at__P13
#define _P14 PLC_PIECE_NAMED(plc_label__P14) plc_at__P14
#define _P15 PLC_PIECE_NAMED(plc_label__P15) plc_at__P15
#define _P16 PLC_PIECE_NAMED(plc_label__P16) plc_at__P16
#define _P17 PLC_PIECE_NAMED(plc_label__P17) plc_at__P17
#define _P18 PLC_PIECE_NAMED(plc_label__P18) plc_at__P18
#define _P19 PLC_PIECE_NAMED(plc_label__P19) plc_at__P19
#define _P20 PLC_PIECE_NAMED(plc_label__P20) plc_at__P20
#define _P21 PLC_PIECE_NAMED(plc_label__P21) plc_at__P21
#define _P22 PLC_PIECE_NAMED(plc_label__P22) plc_at__P22
#define _P23 PLC_PIECE_NAMED(plc_label__P23) plc_at__P23
#define _P24 PLC_PIECE_NAMED(plc_label__P24) plc_at__P24
#define _P25 PLC_PIECE_NAMED(plc_label__P25) plc_at__P25
#define _P26 PLC_PIECE_NAMED(plc_label__P26) plc_at__P26
#define _P27 PLC_PIECE_NAMED(plc_label__P27) plc_at__P27
#define _P28 PLC_PIECE_NAMED(plc_label__P28) plc_at__P28
#define _P29 PLC_PIECE_NAMED(plc_label__P29) plc_at__P29
#define _P30 PLC_PIECE_NAMED(plc_label__P30) plc_at__P30
#define _P31 PLC_PIECE_NAMED(plc_label__P31) plc_at__P31
#define _P32 PLC_PIECE_NAMED(plc_label__P32) plc_at__P32
#define _P33 PLC_PIECE_NAMED(plc_label__P33) plc_at__P33
#define _P34 PLC_PIECE_NAMED(plc_label__P34) plc_at__P34
#define _P35 PLC_PIECE_NAMED(plc_label__P35) plc_at__P35
#define _P36 PLC_PIECE_NAMED(plc_label__P36) plc_at__P36
#define _P37 PLC_PIECE_NAMED(plc_label__P37) plc_at__P37
#define _P38 PLC_PIECE_NAMED(plc_label__P38) plc_at__P38
#define _P39 PLC_PIECE_NAMED(plc_label__P39) plc_at__P39
#define _P40 PLC_PIECE_NAMED(plc_label__P40) plc_at__P40
#define _P41 PLC_PIECE_NAMED(plc_label__P41) plc_at__P41
#define _P42 PLC_PIECE_NAMED(plc_label__P42) plc_at__P42
#define _P43 PLC_PIECE_NAMED(plc_label__P43) plc_at__P43
#define _P44 PLC_PIECE_NAMED(plc_label__P44) plc_at__P44
#define _P45 PLC_PIECE_NAMED(plc_label__P45) plc_at__P45
#define _P46 PLC_PIECE_NAMED(plc_label__P46) plc_at__P46
#define _P47 PLC_PIECE_NAMED(plc_label__P47) plc_at__P47
#define _P48 PLC_PIECE_NAMED(plc_label__P48) plc_at__P48
#define _P49 PLC_PIECE_NAMED(plc_label__P49) plc_at__P49
#define _P50 PLC_PIECE_NAMED(plc_label__P50) plc_at__P50
#define _P51 PLC_PIECE_NAMED(plc_label__P51) plc_at__P51
#define _P52 PLC_PIECE_NAMED(plc_label__P52) plc_at__P52
#define _P53 PLC_PIECE_NAMED(plc_label__P53) plc_at__P53
#define _P54 PLC_PIECE_NAMED(plc_label__P54) plc_at__P54
#define _P55 PLC_PIECE_NAMED(plc_label__P55) plc_at__P55
#define _P56 PLC_PIECE_NAMED(plc_label__P56) plc_at__P56
#define _P57 PLC_PIECE_NAMED(plc_label__P57) plc_at__P57
#define _P58 PLC_PIECE_NAMED(plc_label__P58) plc_at__P58
#define _P59 PLC_PIECE_NAMED(plc_label__P59) plc_at__P59
#define _P60 PLC_PIECE_NAMED(plc_label__P60) plc_at__P60
#define _P61 PLC_PIECE_NAMED(plc_label__P61) plc_at__P61
#define _P62 PLC_PIECE_NAMED(plc_label__P62) plc_at__P62
#define _P63 PLC_PIECE_NAMED(plc_label__P63) plc_at__P63
#define _P64 PLC_PIECE_NAMED(plc_label__P64) plc_at__P64
#define _P65 PLC_PIECE_NAMED(plc_label__P65) plc_at__P65
#define _P66 PLC_PIECE_NAMED(plc_label__P66) plc_at__P66
#define _P67 PLC_PIECE_NAMED(plc_label__P67) plc_at__P67
#define _P68 PLC_PIECE_NAMED(plc_label__P68) plc_at__P68
#define _P69 PLC_PIECE_NAMED(plc_label__P69) plc_at__P69
#define _P70 PLC_PIECE_NAMED(plc_label__P70) plc_at__P70
#define _P71 PLC_PIECE_NAMED(plc_label__P71) plc_at__P71
#define _P72 PLC_PIECE_NAMED(plc_label__P72) plc_at__P72
#define _P73 PLC_PIECE_NAMED(plc_label__P73) plc_at__P73
#define _P74 PLC_PIECE_NAMED(plc_label__P74) plc_at__P74
#define _P75 PLC_PIECE_NAMED(plc_label__P75) plc_at__P75
#define _P76 PLC_PIECE_NAMED(plc_label__P76) plc_at__P76
#define _P77 PLC_PIECE_NAMED(plc_label__P77) plc_at__P77
#define _P78 PLC_PIECE_NAMED(plc_label__P78) plc_at__P78
#define _P79 PLC_PIECE_NAMED(plc_label__P79) plc_at__P79
#define _P80 PLC_PIECE_NAMED(plc_label__P80) plc_at__P80
#define _P81 PLC_PIECE_NAMED(plc_label__P81) plc_at__P81
#define _P82 PLC_PIECE_NAMED(plc_label__P82) plc_at__P82
#define _P83 PLC_PIECE_NAMED(plc_label__P83) plc_at__P83
#define _P84 PLC_PIECE_NAMED(plc_label__P84) plc_at__P84
#define _P85 PLC_PIECE_NAMED(plc_label__P85) plc_at__P85
#define _P86 PLC_PIECE_NAMED(plc_label__P86) plc_at__P86
#define _P87 PLC_PIECE_NAMED(plc_label__P87) plc_at__P87
#define _P88 PLC_PIECE_NAMED(plc_label__P88) plc_at__P88
#define _P89 PLC_PIECE_NAMED(plc_label__P89) plc_at__P89
#define _P90 PLC_PIECE_NAMED(plc_label__P90) plc_at__P90
#define _P91 PLC_PIECE_NAMED(plc_label__P91) plc_at__P91
#define _P92 PLC_PIECE_NAMED(plc_label__P92) plc_at__P92
#define _P93 PLC_PIECE_NAMED(plc_label__P93) plc_at__P93
#define _P94 PLC_PIECE_NAMED(plc_label__P94) plc_at__P94
#define _P95 PLC_PIECE_NAMED(plc_label__P95) plc_at__P95
#define _P96 PLC_PIECE_NAMED(plc_label__P96) plc_at__P96
#define _P97 PLC_PIECE_NAMED(plc_label__P97) plc_at__P97
#define _P98 PLC_PIECE_NAMED(plc_label__P98) plc_at__P98
#define _P99 PLC_PIECE_NAMED(plc_label__P99) plc_at__P99
#define _P100 PLC_PIECE_NAMED(plc_label__P100) plc_at__P100
#define _P101 PLC_PIECE_NAMED(plc_label__P101) plc_at__P101
#define _P102 PLC_PIECE_NAMED(plc_label__P102) plc_at__P102
#define _P103 PLC_PIECE_NAMED(plc_label__P103) plc_at__P103
#define _P104 PLC_PIECE_NAMED(plc_label__P104) plc_at__P104
#define _P105 PLC_PIECE_NAMED(plc_label__P105) plc_at__P105
#define _P106 PLC_PIECE_NAMED(plc_label__P106) plc_at__P106
#define _P107 PLC_PIECE_NAMED(plc_label__P107) plc_at__P107
#define _P108 PLC_PIECE_NAMED(plc_label__P108) plc_at__P108
#define _P109 PLC_PIECE_NAMED(plc_label__P109) plc_at__P109
#define _P110 PLC_PIECE_NAMED(plc_label__P110) plc_at__P110
#define _P111 PLC_PIECE_NAMED(plc_label__P111) plc_at__P111
#define _P112 PLC_PIECE_NAMED(plc_label__P112) plc_at__P112
#define _P113 PLC_PIECE_NAMED(plc_label__P113) plc_at__P113
#define _P114 PLC_PIECE_NAMED(plc_label__P114) plc_at__P114
#define _P115 PLC_PIECE_NAMED(plc_label__P115) plc_at__P115
#define _P116 PLC_PIECE_NAMED(plc_label__P116) plc_at__P116
#define _P117 PLC_PIECE_NAMED(plc_label__P117) plc_at__P117
#define _P118 PLC_PIECE_NAMED(plc_label__P118) plc_at__P118
#define _P119 PLC_PIECE_NAMED(plc_label__P119) plc_at__P119
#define _P120 PLC_PIECE_NAMED(plc_label__P120) plc_at__P120
#define _P121 PLC_PIECE_NAMED(plc_label__P121) plc_at__P121
#define _P122 PLC_PIECE_NAMED(plc_label__P122) plc_at__P122
#define _P123 PLC_PIECE_NAMED(plc_label__P123) plc_at__P123
#define _P124 PLC_PIECE_NAMED(plc_label__P124) plc_at__P124
#define _P125 PLC_PIECE_NAMED(plc_label__P125) plc_at__P125
#define _P126 PLC_PIECE_NAMED(plc_label__P126) plc_at__P126
#define _P127 PLC_PIECE_NAMED(plc_label__P127) plc_at__P127
#define _P128 PLC_PIECE_NAMED(plc_label__P128) plc_at__P128
#define _P129 PLC_PIECE_NAMED(plc_label__P129) plc_at__P129
#define _P130 PLC_PIECE_NAMED(plc_label__P130) plc_at__P130
#define _P131 PLC_PIECE_NAMED(plc_label__P131) plc_at__P131
#define _P132 PLC_PIECE_NAMED(plc_label__P132) plc_at__P132
#define _P133 PLC_PIECE_NAMED(plc_label__P133) plc_at__P133
#define _P134 PLC_PIECE_NAMED(plc_label__P134) plc_at__P134
#define _P135 PLC_PIECE_NAMED(plc_label__P135) plc_at__P135
#define _P136 PLC_PIECE_NAMED(plc_label__P136) plc_at__P136
#define _P137 PLC_PIECE_NAMED(plc_label__P137) plc_at__P137
#define _P138 PLC_PIECE_NAMED(plc_label__P138) plc_at__P138
#define _P139 PLC_PIECE_NAMED(plc_label__P139) plc_at__P139
#define _P140 PLC_PIECE_NAMED(plc_label__P140) plc_at__P140
#define _P141 PLC_PIECE_NAMED(plc_label__P141) plc_at__P141
#define _P142 PLC_PIECE_NAMED(plc_label__P142) plc_at__P142
#define _P143 PLC_PIECE_NAMED(plc_label__P143) plc_at__P143
#define _P144 PLC_PIECE_NAMED(plc_label__P144) plc_at__P144
#define _P145 PLC_PIECE_NAMED(plc_label__P145) plc_at__P145
#define _P146 PLC_PIECE_NAMED(plc_label__P146) plc_at__P146
#define _P147 PLC_PIECE_NAMED(plc_label__P147) plc_at__P147
#define _P148 PLC_PIECE_NAMED(plc_label__P148) plc_at__P148
#define _P149 PLC_PIECE_NAMED(plc_label__P149) plc_at__P149
#define _P150 PLC_PIECE_NAMED(plc_label__P150) plc_at__P150
#define _P151 PLC_PIECE_NAMED(plc_label__P151) plc_at__P151
#define _P152 PLC_PIECE_NAMED(plc_label__P152) plc_at__P152
#define _P153 PLC_PIECE_NAMED(plc_label__P153) plc_at__P153
#define _P154 PLC_PIECE_NAMED(plc_label__P154) plc_at__P154
#define _P155 PLC_PIECE_NAMED(plc_label__P155) plc_at__P155
#define _P156 PLC_PIECE_NAMED(plc_label__P156) plc_at__P156
#define _P157 PLC_PIECE_NAMED(plc_label__P157) plc_at__P157
#define _P158 PLC_PIECE_NAMED(plc_label__P158) plc_at__P158
#define _P159 PLC_PIECE_NAMED(plc_label__P159) plc_at__P159
#define _P160 PLC_PIECE_NAMED(plc_label__P160) plc_at__P160
#define _P161 PLC_PIECE_NAMED(plc_label__P161) plc_at__P161
#define _P162 PLC_PIECE_NAMED(plc_label__P162) plc_at__P162
#define _P163 PLC_PIECE_NAMED(plc_label__P163) plc_at__P163
#define _P164 PLC_PIECE_NAMED(plc_label__P164) plc_at__P164
#define _P165 PLC_PIECE_NAMED(plc_label__P165) plc_at__P165
#define _P166 PLC_PIECE_NAMED(plc_label__P166) plc_at__P166
#define _P167 PLC_PIECE_NAMED(plc_label__P167) plc_at__P167
#define _P168 PLC_PIECE_NAMED(plc_label__P168) plc_at__P168
#define _P169 PLC_PIECE_NAMED(plc_label__P169) plc_at__P169
#define _P170 PLC_PIECE_NAMED(plc_label__P170) plc_at__P170
#define _P171 PLC_PIECE_NAMED(plc_label__P171) plc_at__P171
#define _P172 PLC_PIECE_NAMED(plc_label__P172) plc_at__P172
#define _P173 PLC_PIECE_NAMED(plc_label__P173) plc_at__P173
#define _P174 PLC_PIECE_NAMED(plc_label__P174) plc_at__P174
#define _P175 PLC_PIECE_NAMED(plc_label__P175) plc_at__P175
#define _P176 PLC_PIECE_NAMED(plc_label__P176) plc_at__P176
#define _P177 PLC_PIECE_NAMED(plc_label__P177) plc_at__P177
#define _P178 PLC_PIECE_NAMED(plc_label__P178) plc_at__P178
#define _P179 PLC_PIECE_NAMED(plc_label__P179) plc_at__P179
#define _P180 PLC_PIECE_NAMED(plc_label__P180) plc_at__P180
#define _P181 PLC_PIECE_NAMED(plc_label__P181) plc_at__P181
#define _P182 PLC_PIECE_NAMED(plc_label__P182) plc_at__P182
#define _P183 PLC_PIECE_NAMED(plc_label__P183) plc_at__P183
#define _P184 PLC_PIECE_NAMED(plc_label__P184) plc_at__P184
#define _P185 PLC_PIECE_NAMED(plc_label__P185) plc_at__P185
#define _P186 PLC_PIECE_NAMED(plc_label__P186) plc_at__P186
#define _P187 PLC_PIECE_NAMED(plc_label__P187) plc_at__P187
#define _P188 PLC_PIECE_NAMED(plc_label__P188) plc_at__P188
#define _P189 PLC_PIECE_NAMED(plc_label__P189) plc_at__P189
#define _P190 PLC_PIECE_NAMED(plc_label__P190) plc_at__P190
#define _P191 PLC_PIECE_NAMED(plc_label__P191) plc_at__P191
#define _P192 PLC_PIECE_NAMED(plc_label__P192) plc_at__P192
#define _P193 PLC_PIECE_NAMED(plc_label__P193) plc_at__P193
#define _P194 PLC_PIECE_NAMED(plc_label__P194) plc_at__P194
#define _P195 PLC_PIECE_NAMED(plc_label__P195) plc_at__P195
#define _P196 PLC_PIECE_NAMED(plc_label__P196) plc_at__P196
#define _P197 PLC_PIECE_NAMED(plc_label__P197) plc_at__P197
#define _P198 PLC_PIECE_NAMED(plc_label__P198) plc_at__P198
#define _P199 PLC_PIECE_NAMED(plc_label__P199) plc_at__P199
#define _P200 PLC_PIECE_NAMED(plc_label__P200) plc_at__P200
#define _P201 PLC_PIECE_NAMED(plc_label__P201) plc_at__P201
#define _P202 PLC_PIECE_NAMED(plc_label__P202) plc_at__P202
#define _P203 PLC_PIECE_NAMED(plc_label__P203) plc_at__P203
#define _P204 PLC_PIECE_NAMED(plc_label__P204) plc_at__P204
#define _P205 PLC_PIECE_NAMED(plc_label__P205) plc_at__P205
#define _P206 PLC_PIECE_NAMED(plc_label__P206) plc_at__P206
#define _P207 PLC_PIECE_NAMED(plc_label__P207) plc_at__P207
#define _P208 PLC_PIECE_NAMED(plc_label__P208) plc_at__P208
#define _P209 PLC_PIECE_NAMED(plc_label__P209) plc_at__P209
#define _P210 PLC_PIECE_NAMED(plc_label__P210) plc_at__P210
#define _P211 PLC_PIECE_NAMED(plc_label__P211) plc_at__P211
#define _P212 PLC_PIECE_NAMED(plc_label__P212) plc_at__P212
#define _P213 PLC_PIECE_NAMED(plc_label__P213) plc_at__P213
#define _P214 PLC_PIECE_NAMED(plc_label__P214) plc_at__P214
#define _P215 PLC_PIECE_NAMED(plc_label__P215) plc_at__P215
#define _P216 PLC_PIECE_NAMED(plc_label__P216) plc_at__P216
#define _P217 PLC_PIECE_NAMED(plc_label__P217) plc_at__P217
#define _P218 PLC_PIECE_NAMED(plc_label__P218) plc_at__P218
#define _P219 PLC_PIECE_NAMED(plc_label__P219) plc_at__P219
#define _P220 PLC_PIECE_NAMED(plc_label__P220) plc_at__P220
#define _P221 PLC_PIECE_NAMED(plc_label__P221) plc_at__P221
#define _P222 PLC_PIECE_NAMED(plc_label__P222) plc_at__P222
#define _P223 PLC_PIECE_NAMED(plc_label__P223) plc_at__P223
#define _P224 PLC_PIECE_NAMED(plc_label__P224) plc_at__P224
#define _P225 PLC_PIECE_NAMED(plc_label__P225) plc_at__P225
#define _P226 PLC_PIECE_NAMED(plc_label__P226) plc_at__P226
#define _P227 PLC_PIECE_NAMED(plc_label__P227) plc_at__P227
#define _P228 PLC_PIECE_NAMED(plc_label__P228) plc_at__P228
#define _P229 PLC_PIECE_NAMED(plc_label__P229) plc_at__P229
#define _P230 PLC_PIECE_NAMED(plc_label__P230) plc_at__P230
#define _P231 PLC_PIECE_NAMED(plc_label__P231) plc_at__P231
#define _P232 PLC_PIECE_NAMED(plc_label__P232) plc_at__P232
#define _P233 PLC_PIECE_NAMED(plc_label__P233) plc_at__P233
#define _P234 PLC_PIECE_NAMED(plc_label__P234) plc_at__P234
#define _P235 PLC_PIECE_NAMED(plc_label__P235) plc_at__P235
#define _P236 PLC_PIECE_NAMED(plc_label__P236) plc_at__P236
#define _P237 PLC_PIECE_NAMED(plc_label__P237) plc_at__P237
#define _P238 PLC_PIECE_NAMED(plc_label__P238) plc_at__P238
#define _P239 PLC_PIECE_NAMED(plc_label__P239) plc_at__P239
#define _P240 PLC_PIECE_NAMED(plc_label__P240) plc_at__P240
#define _P241 PLC_PIECE_NAMED(plc_label__P241) plc_at__P241
#define _P242 PLC_PIECE_NAMED(plc_label__P242) plc_at__P242
#define _P243 PLC_PIECE_NAMED(plc_label__P243) plc_at__P243
#define _P244 PLC_PIECE_NAMED(plc_label__P244) plc_at__P244
#define _P245 PLC_PIECE_NAMED(plc_label__P245) plc_at__P245
#define _P246 PLC_PIECE_NAMED(plc_label__P246) plc_at__P246
#define _P247 PLC_PIECE_NAMED(plc_label__P247) plc_at__P247
#define _P248 PLC_PIECE_NAMED(plc_label__P248) plc_at__P248
#define _P249 PLC_PIECE_NAMED(plc_label__P249) plc_at__P249
#define _P250 PLC_PIECE_NAMED(plc_label__P250) plc_at__P250
#define _P251 PLC_PIECE_NAMED(plc_label__P251) plc_at__P251
#define _P252 PLC_PIECE_NAMED(plc_label__P252) plc_at__P252
#define _P253 PLC_PIECE_NAMED(plc_label__P253) plc_at__P253
#define _P254 PLC_PIECE_NAMED(plc_label__P254) plc_at__P254
#define _P255 PLC_PIECE_NAMED(plc_label__P255) plc_at__P255
#if PLC_X_COUNT >= 8
#define _X0_ (B, plc_x, 0)
#define _X1_ (B, plc_x, 1)
#define _X2_ (B, plc_x, 2)
#define _X3_ (B, plc_x, 3)
#define _X4_ (B, plc_x, 4)
#define _X5_ (B, plc_x, 5)
#define _X6_ (B, plc_x, 6)
#define _X7_ (B, plc_x, 7)
#endif
#if PLC_X_COUNT >= 16
#define _X10_ (B, plc_x, 8)
#define _X11_ (B, plc_x, 9)
#define _X12_ (B, plc_x, 10)
#define _X13_ (B, plc_x, 11)
#define _X14_ (B, plc_x, 12)
#define _X15_ (B, plc_x, 13)
#define _X16_ (B, plc_x, 14)
#define _X17_ (B, plc_x, 15)
#endif
#if PLC_X_COUNT >= 24
#define _X20_ (B, plc_x, 16)
#define _X21_ (B, plc_x, 17)
#define _X22_ (B, plc_x, 18)
#define _X23_ (B, plc_x, 19)
#define _X24_ (B, plc_x, 20)
#define _X25_ (B, plc_x, 21)
#define _X26_ (B, plc_x, 22)
#define _X27_ (B, plc_x, 23)
#endif
#if PLC_X_COUNT >= 32
#define _X30_ (B, plc_x, 24)
#define _X31_ (B, plc_x, 25)
#define _X32_ (B, plc_x, 26)
#define _X33_ (B, plc_x, 27)
#define _X34_ (B, plc_x, 28)
#define _X35_ (B, plc_x, 29)
#define _X36_ (B, plc_x, 30)
#define _X37_ (B, plc_x, 31)
#endif
#if PLC_Y_COUNT >= 8
#define _Y0_ (B, plc_y, 0)
#define _Y1_ (B, plc_y, 1)
#define _Y2_ (B, plc_y, 2)
#define _Y3_ (B, plc_y, 3)
#define _Y4_ (B, plc_y, 4)
#define _Y5_ (B, plc_y, 5)
#define _Y6_ (B, plc_y, 6)
#define _Y7_ (B, plc_y, 7)
#endif
#if PLC_Y_COUNT >= 16
#define _Y10_ (B, plc_y, 8)
#define _Y11_ (B, plc_y, 9)
#define _Y12_ (B, plc_y, 10)
#define _Y13_ (B, plc_y, 11)
#define _Y14_ (B, plc_y, 12)
#define _Y15_ (B, plc_y, 13)
#define _Y16_ (B, plc_y, 14)
#define _Y17_ (B, plc_y, 15)
#endif
#if PLC_Y_COUNT >= 24
#define _Y20_ (B, plc_y, 16)
#define _Y21_ (B, plc_y, 17)
#define _Y22_ (B, plc_y, 18)
#define _Y23_ (B, plc_y, 19)
#define _Y24_ (B, plc_y, 20)
#define _Y25_ (B, plc_y, 21)
#define _Y26_ (B, plc_y, 22)
#define _Y27_ (B, plc_y, 23)
#endif
#if PLC_Y_COUNT >= 32
#define _Y30_ (B, plc_y, 24)
#define _Y31_ (B, plc_y, 25)
#define _Y32_ (B, plc_y, 26)
#define _Y33_ (B, plc_y, 27)
#define _Y34_ (B, plc_y, 28)
#define _Y35_ (B, plc_y, 29)
#define _Y36_ (B, plc_y, 30)
#define _Y37_ (B, plc_y, 31)
#endif
#if PLC_M_COUNT >= 8
#define _M0_ (B, plc_m, 0)
#define _M1_ (B, plc_m, 1)
#define _M2_ (B, plc_m, 2)
#define _M3_ (B, plc_m, 3)
#define _M4_ (B, plc_m, 4)
#define _M5_ (B, plc_m, 5)
#define _M6_ (B, plc_m, 6)
#define _M7_ (B, plc_m, 7)
#endif
#if PLC_M_COUNT >= 16
#define _M8_ (B, plc_m, 8)
#define _M9_ (B, plc_m, 9)
#define _M10_ (B, plc_m, 10)
#define _M11_ (B, plc_m, 11)
#define _M12_ (B, plc_m, 12)
#define _M13_ (B, plc_m, 13)
#define _M14_ (B, plc_m, 14)
#define _M15_ (B, plc_m, 15)
#endif
#if PLC_M_COUNT >= 24
#define _M16_ (B, plc_m, 16)
#define _M17_ (B, plc_m, 17)
#define _M18_ (B, plc_m, 18)
#define _M19_ (B, plc_m, 19)
#define _M20_ (B, plc_m, 20)
#define _M21_ (B, plc_m, 21)
#define _M22_ (B, plc_m, 22)
#define _M23_ (B, plc_m, 23)
#endif
#if PLC_M_COUNT >= 32
#define _M24_ (B, plc_m, 24)
#define _M25_ (B, plc_m, 25)
#define _M26_ (B, plc_m, 26)
#define _M27_ (B, plc_m, 27)
#define _M28_ (B, plc_m, 28)
#define _M29_ (B, plc_m, 29)
#define _M30_ (B, plc_m, 30)
#define _M31_ (B, plc_m, 31)
#endif
#if PLC_M_COUNT >= 40
#define _M32_ (B, plc_m, 32)
#define _M33_ (B, plc_m, 33)
#define _M34_ (B, plc_m, 34)
#define _M35_ (B, plc_m, 35)
#define _M36_ (B, plc_m, 36)
#define _M37_ (B, plc_m, 37)
#define _M38_ (B, plc_m, 38)
#define _M39_ (B, plc_m, 39)
#endif
#if PLC_M_COUNT >= 48
#define _M40_ (B, plc_m, 40)
#define _M41_ (B, plc_m, 41)
#define _M42_ (B, plc_m, 42)
#define _M43_ (B, plc_m, 43)
#define _M44_ (B, plc_m, 44)
#define _M45_ (B, plc_m, 45)
#define _M46_ (B, plc_m, 46)
#define _M47_ (B, plc_m, 47)
#endif
#if PLC_M_COUNT >= 56
#define _M48_ (B, plc_m, 48)
#define _M49_ (B, plc_m, 49)
#define _M50_ (B, plc_m, 50)
#define _M51_ (B, plc_m, 51)
#define _M52_ (B, plc_m, 52)
#define _M53_ (B, plc_m, 53)
#define _M54_ (B, plc_m, 54)
#define _M55_ (B, plc_m, 55)
#endif
#if PLC_M_COUNT >= 64
#define _M56_ (B, plc_m, 56)
#define _M57_ (B, plc_m, 57)
#define _M58_ (B, plc_m, 58)
#define _M59_ (B, plc_m, 59)
#define _M60_ (B, plc_m, 60)
#define _M61_ (B, plc_m, 61)
#define _M62_ (B, plc_m, 62)
#define _M63_ (B, plc_m, 63)
#endif
#if PLC_M_COUNT >= 72
#define _M64_ (B, plc_m, 64)
#define _M65_ (B, plc_m, 65)
#define _M66_ (B, plc_m, 66)
#define _M67_ (B, plc_m, 67)
#define _M68_ (B, plc_m, 68)
#define _M69_ (B, plc_m, 69)
#define _M70_ (B, plc_m, 70)
#define _M71_ (B, plc_m, 71)
#endif
#if PLC_M_COUNT >= 80
#define _M72_ (B, plc_m, 72)
#define _M73_ (B, plc_m, 73)
#define _M74_ (B, plc_m, 74)
#define _M75_ (B, plc_m, 75)
#define _M76_ (B, plc_m, 76)
#define _M77_ (B, plc_m, 77)
#define _M78_ (B, plc_m, 78)
#define _M79_ (B, plc_m, 79)
#endif
#if PLC_M_COUNT >= 88
#define _M80_ (B, plc_m, 80)
#define _M81_ (B, plc_m, 81)
#define _M82_ (B, plc_m, 82)
#define _M83_ (B, plc_m, 83)
#define _M84_ (B, plc_m, 84)
#define _M85_ (B, plc_m, 85)
#define _M86_ (B, plc_m, 86)
#define _M87_ (B, plc_m, 87)
#endif
#if PLC_M_COUNT >= 96
#define _M88_ (B, plc_m, 88)
#define _M89_ (B, plc_m, 89)
#define _M90_ (B, plc_m, 90)
#define _M91_ (B, plc_m, 91)
#define _M92_ (B, plc_m, 92)
#define _M93_ (B, plc_m, 93)
#define _M94_ (B, plc_m, 94)
#define _M95_ (B, plc_m, 95)
#endif
#if PLC_M_COUNT >= 104
#define _M96_ (B, plc_m, 96)
#define _M97_ (B, plc_m, 97)
#define _M98_ (B, plc_m, 98)
#define _M99_ (B, plc_m, 99)
#define _M100_ (B, plc_m, 100)
#define _M101_ (B, plc_m, 101)
#define _M102_ (B, plc_m, 102)
#define _M103_ (B, plc_m, 103)
#endif
#if PLC_M_COUNT >= 112
#define _M104_ (B, plc_m, 104)
#define _M105_ (B, plc_m, 105)
#define _M106_ (B, plc_m, 106)
#define _M107_ (B, plc_m, 107)
#define _M108_ (B, plc_m, 108)
#define _M109_ (B, plc_m, 109)
#define _M110_ (B, plc_m, 110)
#define _M111_ (B, plc_m, 111)
#endif
#if PLC_M_COUNT >= 120
#define _M112_ (B, plc_m, 112)
#define _M113_ (B, plc_m, 113)
#define _M114_ (B, plc_m, 114)
#define _M115_ (B, plc_m, 115)
#define _M116_ (B, plc_m, 116)
#define _M117_ (B, plc_m, 117)
#define _M118_ (B, plc_m, 118)
#define _M119_ (B, plc_m, 119)
#endif
#if PLC_M_COUNT >= 128
#define _M120_ (B, plc_m, 120)
#define _M121_ (B, plc_m, 121)
#define _M122_ (B, plc_m, 122)
#define _M123_ (B, plc_m, 123)
#define _M124_ (B, plc_m, 124)
#define _M125_ (B, plc_m, 125)
#define _M126_ (B, plc_m, 126)
#define _M127_ (B, plc_m, 127)
#endif
#if PLC_M_COUNT >= 136
#define _M128_ (B, plc_m, 128)
#define _M129_ (B, plc_m, 129)
#define _M130_ (B, plc_m, 130)
#define _M131_ (B, plc_m, 131)
#define _M132_ (B, plc_m, 132)
#define _M133_ (B, plc_m, 133)
#define _M134_ (B, plc_m, 134)
#define _M135_ (B, plc_m, 135)
#endif
#if PLC_M_COUNT >= 144
#define _M136_ (B, plc_m, 136)
#define _M137_ (B, plc_m, 137)
#define _M138_ (B, plc_m, 138)
#define _M139_ (B, plc_m, 139)
#define _M140_ (B, plc_m, 140)
#define _M141_ (B, plc_m, 141)
#define _M142_ (B, plc_m, 142)
#define _M143_ (B, plc_m, 143)
#endif
#if PLC_M_COUNT >= 152
#define _M144_ (B, plc_m, 144)
#define _M145_ (B, plc_m, 145)
#define _M146_ (B, plc_m, 146)
#define _M147_ (B, plc_m, 147)
#define _M148_ (B, plc_m, 148)
#define _M149_ (B, plc_m, 149)
#define _M150_ (B, plc_m, 150)
#define _M151_ (B, plc_m, 151)
#endif
#if PLC_M_COUNT >= 160
#define _M152_ (B, plc_m, 152)
#define _M153_ (B, plc_m, 153)
#define _M154_ (B, plc_m, 154)
#define _M155_ (B, plc_m, 155)
#define _M156_ (B, plc_m, 156)
#define _M157_ (B, plc_m, 157)
#define _M158_ (B, plc_m, 158)
#define _M159_ (B, plc_m, 159)
#endif
#if PLC_M_COUNT >= 168
#define _M160_ (B, plc_m, 160)
#define _M161_ (B, plc_m, 161)
#define _M162_ (B, plc_m, 162)
#define _M163_ (B, plc_m, 163)
#define _M164_ (B, plc_m, 164)
#define _M165_ (B, plc_m, 165)
#define _M166_ (B, plc_m, 166)
#define _M167_ (B, plc_m, 167)
#endif
#if PLC_M_COUNT >= 176
#define _M168_ (B, plc_m, 168)
#define _M169_ (B, plc_m, 169)
#define _M170_ (B, plc_m, 170)
#define _M171_ (B, plc_m, 171)
#define _M172_ (B, plc_m, 172)
#define _M173_ (B, plc_m, 173)
#define _M174_ (B, plc_m, 174)
#define _M175_ (B, plc_m, 175)
#endif
#if PLC_M_COUNT >= 184
#define _M176_ (B, plc_m, 176)
#define _M177_ (B, plc_m, 177)
#define _M178_ (B, plc_m, 178)
#define _M179_ (B, plc_m, 179)
#define _M180_ (B, plc_m, 180)
#define _M181_ (B, plc_m, 181)
#define _M182_ (B, plc_m, 182)
#define _M183_ (B, plc_m, 183)
#endif
#if PLC_M_COUNT >= 192
#define _M184_ (B, plc_m, 184)
#define _M185_ (B, plc_m, 185)
#define _M186_ (B, plc_m, 186)
#define _M187_ (B, plc_m, 187)
#define _M188_ (B, plc_m, 188)
#define _M189_ (B, plc_m, 189)
#define _M190_ (B, plc_m, 190)
#define _M191_ (B, plc_m, 191)
#endif
#if PLC_M_COUNT >= 200
#define _M192_ (B, plc_m, 192)
#define _M193_ (B, plc_m, 193)
#define _M194_ (B, plc_m, 194)
#define _M195_ (B, plc_m, 195)
#define _M196_ (B, plc_m, 196)
#define _M197_ (B, plc_m, 197)
#define _M198_ (B, plc_m, 198)
#define _M199_ (B, plc_m, 199)
#endif
#if PLC_M_COUNT >= 208
#define _M200_ (B, plc_m, 200)
#define _M201_ (B, plc_m, 201)
#define _M202_ (B, plc_m, 202)
#define _M203_ (B, plc_m, 203)
#define _M204_ (B, plc_m, 204)
#define _M205_ (B, plc_m, 205)
#define _M206_ (B, plc_m, 206)
#define _M207_ (B, plc_m, 207)
#endif
#if PLC_M_COUNT >= 216
#define _M208_ (B, plc_m, 208)
#define _M209_ (B, plc_m, 209)
#define _M210_ (B, plc_m, 210)
#define _M211_ (B, plc_m, 211)
#define _M212_ (B, plc_m, 212)
#define _M213_ (B, plc_m, 213)
#define _M214_ (B, plc_m, 214)
#define _M215_ (B, plc_m, 215)
#endif
#if PLC_M_COUNT >= 224
#define _M216_ (B, plc_m, 216)
#define _M217_ (B, plc_m, 217)
#define _M218_ (B, plc_m, 218)
#define _M219_ (B, plc_m, 219)
#define _M220_ (B, plc_m, 220)
#define _M221_ (B, plc_m, 221)
#define _M222_ (B, plc_m, 222)
#define _M223_ (B, plc_m, 223)
#endif
#if PLC_M_COUNT >= 232
#define _M224_ (B, plc_m, 224)
#define _M225_ (B, plc_m, 225)
#define _M226_ (B, plc_m, 226)
#define _M227_ (B, plc_m, 227)
#define _M228_ (B, plc_m, 228)
#define _M229_ (B, plc_m, 229)
#define _M230_ (B, plc_m, 230)
#define _M231_ (B, plc_m, 231)
#endif
#if PLC_M_COUNT >= 240
#define _M232_ (B, plc_m, 232)
#define _M233_ (B, plc_m, 233)
#define _M234_ (B, plc_m, 234)
#define _M235_ (B, plc_m, 235)
#define _M236_ (B, plc_m, 236)
#define _M237_ (B, plc_m, 237)
#define _M238_ (B, plc_m, 238)
#define _M239_ (B, plc_m, 239)
#endif
#if PLC_M_COUNT >= 248
#define _M240_ (B, plc_m, 240)
#define _M241_ (B, plc_m, 241)
#define _M242_ (B, plc_m, 242)
#define _M243_ (B, plc_m, 243)
#define _M244_ (B, plc_m, 244)
#define _M245_ (B, plc_m, 245)
#define _M246_ (B, plc_m, 246)
#define _M247_ (B, plc_m, 247)
#endif
#if PLC_M_COUNT >= 256
#define _M248_ (B, plc_m, 248)
#define _M249_ (B, plc_m, 249)
#define _M250_ (B, plc_m, 250)
#define _M251_ (B, plc_m, 251)
#define _M252_ (B, plc_m, 252)
#define _M253_ (B, plc_m, 253)
#define _M254_ (B, plc_m, 254)
#define _M255_ (B, plc_m, 255)
#endif
#if PLC_S_COUNT >= 8
#define _S0_ (B, plc_s, 0)
#define _S1_ (B, plc_s, 1)
#define _S2_ (B, plc_s, 2)
#define _S3_ (B, plc_s, 3)
#define _S4_ (B, plc_s, 4)
#define _S5_ (B, plc_s, 5)
#define _S6_ (B, plc_s, 6)
#define _S7_ (B, plc_s, 7)
#endif
#if PLC_S_COUNT >= 16
#define _S8_ (B, plc_s, 8)
#define _S9_ (B, plc_s, 9)
#define _S10_ (B, plc_s, 10)
#define _S11_ (B, plc_s, 11)
#define _S12_ (B, plc_s, 12)
#define _S13_ (B, plc_s, 13)
#define _S14_ (B, plc_s, 14)
#define _S15_ (B, plc_s, 15)
#endif
#if PLC_S_COUNT >= 24
#define _S16_ (B, plc_s, 16)
#define _S17_ (B, plc_s, 17)
#define _S18_ (B, plc_s, 18)
#define _S19_ (B, plc_s, 19)
#define _S20_ (B, plc_s, 20)
#define _S21_ (B, plc_s, 21)
#define _S22_ (B, plc_s, 22)
#define _S23_ (B, plc_s, 23)
#endif
#if PLC_S_COUNT >= 32
#define _S24_ (B, plc_s, 24)
#define _S25_ (B, plc_s, 25)
#define _S26_ (B, plc_s, 26)
#define _S27_ (B, plc_s, 27)
#define _S28_ (B, plc_s, 28)
#define _S29_ (B, plc_s, 29)
#define _S30_ (B, plc_s, 30)
#define _S31_ (B, plc_s, 31)
#endif
#if PLC_S_COUNT >= 40
#define _S32_ (B, plc_s, 32)
#define _S33_ (B, plc_s, 33)
#define _S34_ (B, plc_s, 34)
#define _S35_ (B, plc_s, 35)
#define _S36_ (B, plc_s, 36)
#define _S37_ (B, plc_s, 37)
#define _S38_ (B, plc_s, 38)
#define _S39_ (B, plc_s, 39)
#endif
#if PLC_S_COUNT >= 48
#define _S40_ (B, plc_s, 40)
#define _S41_ (B, plc_s, 41)
#define _S42_ (B, plc_s, 42)
#define _S43_ (B, plc_s, 43)
#define _S44_ (B, plc_s, 44)
#define _S45_ (B, plc_s, 45)
#define _S46_ (B, plc_s, 46)
#define _S47_ (B, plc_s, 47)
#endif
#if PLC_S_COUNT >= 56
#define _S48_ (B, plc_s, 48)
#define _S49_ (B, plc_s, 49)
#define _S50_ (B, plc_s, 50)
#define _S51_ (B, plc_s, 51)
#define _S52_ (B, plc_s, 52)
#define _S53_ (B, plc_s, 53)
#define _S54_ (B, plc_s, 54)
#define _S55_ (B, plc_s, 55)
#endif
#if PLC_S_COUNT >= 64
#define _S56_ (B, plc_s, 56)
#define _S57_ (B, plc_s, 57)
#define _S58_ (B, plc_s, 58)
#define _S59_ (B, plc_s, 59)
#define _S60_ (B, plc_s, 60)
#define _S61_ (B, plc_s, 61)
#define _S62_ (B, plc_s, 62)
#define _S63_ (B, plc_s, 63)
#endif
#if PLC_S_COUNT >= 72
#define _S64_ (B, plc_s, 64)
#define _S65_ (B, plc_s, 65)
#define _S66_ (B, plc_s, 66)
#define _S67_ (B, plc_s, 67)
#define _S68_ (B, plc_s, 68)
#define _S69_ (B, plc_s, 69)
#define _S70_ (B, plc_s, 70)
#define _S71_ (B, plc_s, 71)
#endif
#if PLC_S_COUNT >= 80
#define _S72_ (B, plc_s, 72)
#define _S73_ (B, plc_s, 73)
#define _S74_ (B, plc_s, 74)
#define _S75_ (B, plc_s, 75)
#define _S76_ (B, plc_s, 76)
#define _S77_ (B, plc_s, 77)
#define _S78_ (B, plc_s, 78)
#define _S79_ (B, plc_s, 79)
#endif
#if PLC_S_COUNT >= 88
#define _S80_ (B, plc_s, 80)
#define _S81_ (B, plc_s, 81)
#define _S82_ (B, plc_s, 82)
#define _S83_ (B, plc_s, 83)
#define _S84_ (B, plc_s, 84)
#define _S85_ (B, plc_s, 85)
#define _S86_ (B, plc_s, 86)
#define _S87_ (B, plc_s, 87)
#endif
#if PLC_S_COUNT >= 96
#define _S88_ (B, plc_s, 88)
#define _S89_ (B, plc_s, 89)
#define _S90_ (B, plc_s, 90)
#define _S91_ (B, plc_s, 91)
#define _S92_ (B, plc_s, 92)
#define _S93_ (B, plc_s, 93)
#define _S94_ (B, plc_s, 94)
#define _S95_ (B, plc_s, 95)
#endif
#if PLC_S_COUNT >= 104
#define _S96_ (B, plc_s, 96)
#define _S97_ (B, plc_s, 97)
#define _S98_ (B, plc_s, 98)
#define _S99_ (B, plc_s, 99)
#define _S100_ (B, plc_s, 100)
#define _S101_ (B, plc_s, 101)
#define _S102_ (B, plc_s, 102)
#define _S103_ (B, plc_s, 103)
#endif
#if PLC_S_COUNT >= 112
#define _S104_ (B, plc_s, 104)
#define _S105_ (B, plc_s, 105)
#define _S106_ (B, plc_s, 106)
#define _S107_ (B, plc_s, 107)
#define _S108_ (B, plc_s, 108)
#define _S109_ (B, plc_s, 109)
#define _S110_ (B, plc_s, 110)
#define _S111_ (B, plc_s, 111)
#endif
#if PLC_S_COUNT >= 120
#define _S112_ (B, plc_s, 112)
#define _S113_ (B, plc_s, 113)
#define _S114_ (B, plc_s, 114)
#define _S115_ (B, plc_s, 115)
#define _S116_ (B, plc_s, 116)
#define _S117_ (B, plc_s, 117)
#define _S118_ (B, plc_s, 118)
#define _S119_ (B, plc_s, 119)
#endif
#if PLC_S_COUNT >= 128
#define _S120_ (B, plc_s, 120)
#define _S121_ (B, plc_s, 121)
#define _S122_ (B, plc_s, 122)
#define _S123_ (B, plc_s, 123)
#define _S124_ (B, plc_s, 124)
#define _S125_ (B, plc_s, 125)
#define _S126_ (B, plc_s, 126)
#define _S127_ (B, plc_s, 127)
#endif
#if PLC_X_COUNT >= 8
#define _K1X0 (K, plc_x, 0, 4)
#define _K2X0 (K, plc_x, 0, 8)
#define _K1X4 (K, plc_x, 4, 4)
#endif
#if PLC_X_COUNT >= 16
#define _K3X0 (K, plc_x, 0, 12)
#define _K4X0 (K, plc_x, 0, 16)
#define _K2X4 (K, plc_x, 4, 8)
#define _K3X4 (K, plc_x, 4, 12)
#define _K1X10 (K, plc_x, 8, 4)
#define _K2X10 (K, plc_x, 8, 8)
#define _K1X14 (K, plc_x, 12, 4)
#endif
#if PLC_X_COUNT >= 24
#define _K5X0 (K, plc_x, 0, 20)
#define _K6X0 (K, plc_x, 0, 24)
#define _K4X4 (K, plc_x, 4, 16)
#define _K5X4 (K, plc_x, 4, 20)
#define _K3X10 (K, plc_x, 8, 12)
#define _K4X10 (K, plc_x, 8, 16)
#define _K2X14 (K, plc_x, 12, 8)
#define _K3X14 (K, plc_x, 12, 12)
#define _K1X20 (K, plc_x, 16, 4)
#define _K2X20 (K, plc_x, 16, 8)
#define _K1X24 (K, plc_x, 20, 4)
#endif
#if PLC_X_COUNT >= 32
#define _K7X0 (K, plc_x, 0, 28)
#define _K8X0 (K, plc_x, 0, 32)
#define _K6X4 (K, plc_x, 4, 24)
#define _K7X4 (K, plc_x, 4, 28)
#define _K5X10 (K, plc_x, 8, 20)
#define _K6X10 (K, plc_x, 8, 24)
#define _K4X14 (K, plc_x, 12, 16)
#define _K5X14 (K, plc_x, 12, 20)
#define _K3X20 (K, plc_x, 16, 12)
#define _K4X20 (K, plc_x, 16, 16)
#define _K2X24 (K, plc_x, 20, 8)
#define _K3X24 (K, plc_x, 20, 12)
#define _K1X30 (K, plc_x, 24, 4)
#define _K2X30 (K, plc_x, 24, 8)
#define _K1X34 (K, plc_x, 28, 4)
#endif
#if PLC_Y_COUNT >= 8
#define _K1Y0 (K, plc_y, 0, 4)
#define _K2Y0 (K, plc_y, 0, 8)
#define _K1Y4 (K, plc_y, 4, 4)
#endif
#if PLC_Y_COUNT >= 16
#define _K3Y0 (K, plc_y, 0, 12)
#define _K4Y0 (K, plc_y, 0, 16)
#define _K2Y4 (K, plc_y, 4, 8)
#define _K3Y4 (K, plc_y, 4, 12)
#define _K1Y10 (K, plc_y, 8, 4)
#define _K2Y10 (K, plc_y, 8, 8)
#define _K1Y14 (K, plc_y, 12, 4)
#endif
#if PLC_Y_COUNT >= 24
#define _K5Y0 (K, plc_y, 0, 20)
#define _K6Y0 (K, plc_y, 0, 24)
#define _K4Y4 (K, plc_y, 4, 16)
#define _K5Y4 (K, plc_y, 4, 20)
#define _K3Y10 (K, plc_y, 8, 12)
#define _K4Y10 (K, plc_y, 8, 16)
#define _K2Y14 (K, plc_y, 12, 8)
#define _K3Y14 (K, plc_y, 12, 12)
#define _K1Y20 (K, plc_y, 16, 4)
#define _K2Y20 (K, plc_y, 16, 8)
#define _K1Y24 (K, plc_y, 20, 4)
#endif
#if PLC_Y_COUNT >= 32
#define _K7Y0 (K, plc_y, 0, 28)
#define _K8Y0 (K, plc_y, 0, 32)
#define _K6Y4 (K, plc_y, 4, 24)
#define _K7Y4 (K, plc_y, 4, 28)
#define _K5Y10 (K, plc_y, 8, 20)
#define _K6Y10 (K, plc_y, 8, 24)
#define _K4Y14 (K, plc_y, 12, 16)
#define _K5Y14 (K, plc_y, 12, 20)
#define _K3Y20 (K, plc_y, 16, 12)
#define _K4Y20 (K, plc_y, 16, 16)
#define _K2Y24 (K, plc_y, 20, 8)
#define _K3Y24 (K, plc_y, 20, 12)
#define _K1Y30 (K, plc_y, 24, 4)
#define _K2Y30 (K, plc_y, 24, 8)
#define _K1Y34 (K, plc_y, 28, 4)
#endif
#if PLC_M_COUNT >= 8
#define _K1M0 (K, plc_m, 0, 4)
#define _K2M0 (K, plc_m, 0, 8)
#define _K1M4 (K, plc_m, 4, 4)
#endif
#if PLC_M_COUNT >= 16
#define _K3M0 (K, plc_m, 0, 12)
#define _K4M0 (K, plc_m, 0, 16)
#define _K2M4 (K, plc_m, 4, 8)
#define _K3M4 (K, plc_m, 4, 12)
#define _K1M8 (K, plc_m, 8, 4)
#define _K2M8 (K, plc_m, 8, 8)
#define _K1M12 (K, plc_m, 12, 4)
#endif
#if PLC_M_COUNT >= 24
#define _K5M0 (K, plc_m, 0, 20)
#define _K6M0 (K, plc_m, 0, 24)
#define _K4M4 (K, plc_m, 4, 16)
#define _K5M4 (K, plc_m, 4, 20)
#define _K3M8 (K, plc_m, 8, 12)
#define _K4M8 (K, plc_m, 8, 16)
#define _K2M12 (K, plc_m, 12, 8)
#define _K3M12 (K, plc_m, 12, 12)
#define _K1M16 (K, plc_m, 16, 4)
#define _K2M16 (K, plc_m, 16, 8)
#define _K1M20 (K, plc_m, 20, 4)
#endif
#if PLC_M_COUNT >= 32
#define _K7M0 (K, plc_m, 0, 28)
#define _K8M0 (K, plc_m, 0, 32)
#define _K6M4 (K, plc_m, 4, 24)
#define _K7M4 (K, plc_m, 4, 28)
#define _K5M8 (K, plc_m, 8, 20)
#define _K6M8 (K, plc_m, 8, 24)
#define _K4M12 (K, plc_m, 12, 16)
#define _K5M12 (K, plc_m, 12, 20)
#define _K3M16 (K, plc_m, 16, 12)
#define _K4M16 (K, plc_m, 16, 16)
#define _K2M20 (K, plc_m, 20, 8)
#define _K3M20 (K, plc_m, 20, 12)
#define _K1M24 (K, plc_m, 24, 4)
#define _K2M24 (K, plc_m, 24, 8)
#define _K1M28 (K, plc_m, 28, 4)
#endif
#if PLC_M_COUNT >= 40
#define _K8M4 (K, plc_m, 4, 32)
#define _K7M8 (K, plc_m, 8, 28)
#define _K8M8 (K, plc_m, 8, 32)
#define _K6M12 (K, plc_m, 12, 24)
#define _K7M12 (K, plc_m, 12, 28)
#define _K5M16 (K, plc_m, 16, 20)
#define _K6M16 (K, plc_m, 16, 24)
#define _K4M20 (K, plc_m, 20, 16)
#define _K5M20 (K, plc_m, 20, 20)
#define _K3M24 (K, plc_m, 24, 12)
#define _K4M24 (K, plc_m, 24, 16)
#define _K2M28 (K, plc_m, 28, 8)
#define _K3M28 (K, plc_m, 28, 12)
#define _K1M32 (K, plc_m, 32, 4)
#define _K2M32 (K, plc_m, 32, 8)
#define _K1M36 (K, plc_m, 36, 4)
#endif
#if PLC_M_COUNT >= 48
#define _K8M12 (K, plc_m, 12, 32)
#define _K7M16 (K, plc_m, 16, 28)
#define _K8M16 (K, plc_m, 16, 32)
#define _K6M20 (K, plc_m, 20, 24)
#define _K7M20 (K, plc_m, 20, 28)
#define _K5M24 (K, plc_m, 24, 20)
#define _K6M24 (K, plc_m, 24, 24)
#define _K4M28 (K, plc_m, 28, 16)
#define _K5M28 (K, plc_m, 28, 20)
#define _K3M32 (K, plc_m, 32, 12)
#define _K4M32 (K, plc_m, 32, 16)
#define _K2M36 (K, plc_m, 36, 8)
#define _K3M36 (K, plc_m, 36, 12)
#define _K1M40 (K, plc_m, 40, 4)
#define _K2M40 (K, plc_m, 40, 8)
#define _K1M44 (K, plc_m, 44, 4)
#endif
#if PLC_M_COUNT >= 56
#define _K8M20 (K, plc_m, 20, 32)
#define _K7M24 (K, plc_m, 24, 28)
#define _K8M24 (K, plc_m, 24, 32)
#define _K6M28 (K, plc_m, 28, 24)
#define _K7M28 (K, plc_m, 28, 28)
#define _K5M32 (K, plc_m, 32, 20)
#define _K6M32 (K, plc_m, 32, 24)
#define _K4M36 (K, plc_m, 36, 16)
#define _K5M36 (K, plc_m, 36, 20)
#define _K3M40 (K, plc_m, 40, 12)
#define _K4M40 (K, plc_m, 40, 16)
#define _K2M44 (K, plc_m, 44, 8)
#define _K3M44 (K, plc_m, 44, 12)
#define _K1M48 (K, plc_m, 48, 4)
#define _K2M48 (K, plc_m, 48, 8)
#define _K1M52 (K, plc_m, 52, 4)
#endif
#if PLC_M_COUNT >= 64
#define _K8M28 (K, plc_m, 28, 32)
#define _K7M32 (K, plc_m, 32, 28)
#define _K8M32 (K, plc_m, 32, 32)
#define _K6M36 (K, plc_m, 36, 24)
#define _K7M36 (K, plc_m, 36, 28)
#define _K5M40 (K, plc_m, 40, 20)
#define _K6M40 (K, plc_m, 40, 24)
#define _K4M44 (K, plc_m, 44, 16)
#define _K5M44 (K, plc_m, 44, 20)
#define _K3M48 (K, plc_m, 48, 12)
#define _K4M48 (K, plc_m, 48, 16)
#define _K2M52 (K, plc_m, 52, 8)
#define _K3M52 (K, plc_m, 52, 12)
#define _K1M56 (K, plc_m, 56, 4)
#define _K2M56 (K, plc_m, 56, 8)
#define _K1M60 (K, plc_m, 60, 4)
#endif
#if PLC_M_COUNT >= 72
#define _K8M36 (K, plc_m, 36, 32)
#define _K7M40 (K, plc_m, 40, 28)
#define _K8M40 (K, plc_m, 40, 32)
#define _K6M44 (K, plc_m, 44, 24)
#define _K7M44 (K, plc_m, 44, 28)
#define _K5M48 (K, plc_m, 48, 20)
#define _K6M48 (K, plc_m, 48, 24)
#define _K4M52 (K, plc_m, 52, 16)
#define _K5M52 (K, plc_m, 52, 20)
#define _K3M56 (K, plc_m, 56, 12)
#define _K4M56 (K, plc_m, 56, 16)
#define _K2M60 (K, plc_m, 60, 8)
#define _K3M60 (K, plc_m, 60, 12)
#define _K1M64 (K, plc_m, 64, 4)
#define _K2M64 (K, plc_m, 64, 8)
#define _K1M68 (K, plc_m, 68, 4)
#endif
#if PLC_M_COUNT >= 80
#define _K8M44 (K, plc_m, 44, 32)
#define _K7M48 (K, plc_m, 48, 28)
#define _K8M48 (K, plc_m, 48, 32)
#define _K6M52 (K, plc_m, 52, 24)
#define _K7M52 (K, plc_m, 52, 28)
#define _K5M56 (K, plc_m, 56, 20)
#define _K6M56 (K, plc_m, 56, 24)
#define _K4M60 (K, plc_m, 60, 16)
#define _K5M60 (K, plc_m, 60, 20)
#define _K3M64 (K, plc_m, 64, 12)
#define _K4M64 (K, plc_m, 64, 16)
#define _K2M68 (K, plc_m, 68, 8)
#define _K3M68 (K, plc_m, 68, 12)
#define _K1M72 (K, plc_m, 72, 4)
#define _K2M72 (K, plc_m, 72, 8)
#define _K1M76 (K, plc_m, 76, 4)
#endif
#if PLC_M_COUNT >= 88
#define _K8M52 (K, plc_m, 52, 32)
#define _K7M56 (K, plc_m, 56, 28)
#define _K8M56 (K, plc_m, 56, 32)
#define _K6M60 (K, plc_m, 60, 24)
#define _K7M60 (K, plc_m, 60, 28)
#define _K5M64 (K, plc_m, 64, 20)
#define _K6M64 (K, plc_m, 64, 24)
#define _K4M68 (K, plc_m, 68, 16)
#define _K5M68 (K, plc_m, 68, 20)
#define _K3M72 (K, plc_m, 72, 12)
#define _K4M72 (K, plc_m, 72, 16)
#define _K2M76 (K, plc_m, 76, 8)
#define _K3M76 (K, plc_m, 76, 12)
#define _K1M80 (K, plc_m, 80, 4)
#define _K2M80 (K, plc_m, 80, 8)
#define _K1M84 (K, plc_m, 84, 4)
#endif
#if PLC_M_COUNT >= 96
#define _K8M60 (K, plc_m, 60, 32)
#define _K7M64 (K, plc_m, 64, 28)
#define _K8M64 (K, plc_m, 64, 32)
#define _K6M68 (K, plc_m, 68, 24)
#define _K7M68 (K, plc_m, 68, 28)
#define _K5M72 (K, plc_m, 72, 20)
#define _K6M72 (K, plc_m, 72, 24)
#define _K4M76 (K, plc_m, 76, 16)
#define _K5M76 (K, plc_m, 76, 20)
#define _K3M80 (K, plc_m, 80, 12)
#define _K4M80 (K, plc_m, 80, 16)
#define _K2M84 (K, plc_m, 84, 8)
#define _K3M84 (K, plc_m, 84, 12)
#define _K1M88 (K, plc_m, 88, 4)
#define _K2M88 (K, plc_m, 88, 8)
#define _K1M92 (K, plc_m, 92, 4)
#endif
#if PLC_M_COUNT >= 104
#define _K8M68 (K, plc_m, 68, 32)
#define _K7M72 (K, plc_m, 72, 28)
#define _K8M72 (K, plc_m, 72, 32)
#define _K6M76 (K, plc_m, 76, 24)
#define _K7M76 (K, plc_m, 76, 28)
#define _K5M80 (K, plc_m, 80, 20)
#define _K6M80 (K, plc_m, 80, 24)
#define _K4M84 (K, plc_m, 84, 16)
#define _K5M84 (K, plc_m, 84, 20)
#define _K3M88 (K, plc_m, 88, 12)
#define _K4M88 (K, plc_m, 88, 16)
#define _K2M92 (K, plc_m, 92, 8)
#define _K3M92 (K, plc_m, 92, 12)
#define _K1M96 (K, plc_m, 96, 4)
#define _K2M96 (K, plc_m, 96, 8)
#define _K1M100 (K, plc_m, 100, 4)
#endif
#if PLC_M_COUNT >= 112
#define _K8M76 (K, plc_m, 76, 32)
#define _K7M80 (K, plc_m, 80, 28)
#define _K8M80 (K, plc_m, 80, 32)
#define _K6M84 (K, plc_m, 84, 24)
#define _K7M84 (K, plc_m, 84, 28)
#define _K5M88 (K, plc_m, 88, 20)
#define _K6M88 (K, plc_m, 88, 24)
#define _K4M92 (K, plc_m, 92, 16)
#define _K5M92 (K, plc_m, 92, 20)
#define _K3M96 (K, plc_m, 96, 12)
#define _K4M96 (K, plc_m, 96, 16)
#define _K2M100 (K, plc_m, 100, 8)
#define _K3M100 (K, plc_m, 100, 12)
#define _K1M104 (K, plc_m, 104, 4)
#define _K2M104 (K, plc_m, 104, 8)
#define _K1M108 (K, plc_m, 108, 4)
#endif
#if PLC_M_COUNT >= 120
#define _K8M84 (K, plc_m, 84, 32)
#define _K7M88 (K, plc_m, 88, 28)
#define _K8M88 (K, plc_m, 88, 32)
#define _K6M92 (K, plc_m, 92, 24)
#define _K7M92 (K, plc_m, 92, 28)
#define _K5M96 (K, plc_m, 96, 20)
#define _K6M96 (K, plc_m, 96, 24)
#define _K4M100 (K, plc_m, 100, 16)
#define _K5M100 (K, plc_m, 100, 20)
#define _K3M104 (K, plc_m, 104, 12)
#define _K4M104 (K, plc_m, 104, 16)
#define _K2M108 (K, plc_m, 108, 8)
#define _K3M108 (K, plc_m, 108, 12)
#define _K1M112 (K, plc_m, 112, 4)
#define _K2M112 (K, plc_m, 112, 8)
#define _K1M116 (K, plc_m, 116, 4)
#endif
#if PLC_M_COUNT >= 128
#define _K8M92 (K, plc_m, 92, 32)
#define _K7M96 (K, plc_m, 96, 28)
#define _K8M96 (K, plc_m, 96, 32)
#define _K6M100 (K, plc_m, 100, 24)
#define _K7M100 (K, plc_m, 100, 28)
#define _K5M104 (K, plc_m, 104, 20)
#define _K6M104 (K, plc_m, 104, 24)
#define _K4M108 (K, plc_m, 108, 16)
#define _K5M108 (K, plc_m, 108, 20)
#define _K3M112 (K, plc_m, 112, 12)
#define _K4M112 (K, plc_m, 112, 16)
#define _K2M116 (K, plc_m, 116, 8)
#define _K3M116 (K, plc_m, 116, 12)
#define _K1M120 (K, plc_m, 120, 4)
#define _K2M120 (K, plc_m, 120, 8)
#define _K1M124 (K, plc_m, 124, 4)
#endif
#if PLC_M_COUNT >= 136
#define _K8M100 (K, plc_m, 100, 32)
#define _K7M104 (K, plc_m, 104, 28)
#define _K8M104 (K, plc_m, 104, 32)
#define _K6M108 (K, plc_m, 108, 24)
#define _K7M108 (K, plc_m, 108, 28)
#define _K5M112 (K, plc_m, 112, 20)
#define _K6M112 (K, plc_m, 112, 24)
#define _K4M116 (K, plc_m, 116, 16)
#define _K5M116 (K, plc_m, 116, 20)
#define _K3M120 (K, plc_m, 120, 12)
#define _K4M120 (K, plc_m, 120, 16)
#define _K2M124 (K, plc_m, 124, 8)
#define _K3M124 (K, plc_m, 124, 12)
#define _K1M128 (K, plc_m, 128, 4)
#define _K2M128 (K, plc_m, 128, 8)
#define _K1M132 (K, plc_m, 132, 4)
#endif
#if PLC_M_COUNT >= 144
#define _K8M108 (K, plc_m, 108, 32)
#define _K7M112 (K, plc_m, 112, 28)
#define _K8M112 (K, plc_m, 112, 32)
#define _K6M116 (K, plc_m, 116, 24)
#define _K7M116 (K, plc_m, 116, 28)
#define _K5M120 (K, plc_m, 120, 20)
#define _K6M120 (K, plc_m, 120, 24)
#define _K4M124 (K, plc_m, 124, 16)
#define _K5M124 (K, plc_m, 124, 20)
#define _K3M128 (K, plc_m, 128, 12)
#define _K4M128 (K, plc_m, 128, 16)
#define _K2M132 (K, plc_m, 132, 8)
#define _K3M132 (K, plc_m, 132, 12)
#define _K1M136 (K, plc_m, 136, 4)
#define _K2M136 (K, plc_m, 136, 8)
#define _K1M140 (K, plc_m, 140, 4)
#endif
#if PLC_M_COUNT >= 152
#define _K8M116 (K, plc_m, 116, 32)
#define _K7M120 (K, plc_m, 120, 28)
#define _K8M120 (K, plc_m, 120, 32)
#define _K6M124 (K, plc_m, 124, 24)
#define _K7M124 (K, plc_m, 124, 28)
#define _K5M128 (K, plc_m, 128, 20)
#define _K6M128 (K, plc_m, 128, 24)
#define _K4M132 (K, plc_m, 132, 16)
#define _K5M132 (K, plc_m, 132, 20)
#define _K3M136 (K, plc_m, 136, 12)
#define _K4M136 (K, plc_m, 136, 16)
#define _K2M140 (K, plc_m, 140, 8)
#define _K3M140 (K, plc_m, 140, 12)
#define _K1M144 (K, plc_m, 144, 4)
#define _K2M144 (K, plc_m, 144, 8)
#define _K1M148 (K, plc_m, 148, 4)
#endif
#if PLC_M_COUNT >= 160
#define _K8M124 (K, plc_m, 124, 32)
#define _K7M128 (K, plc_m, 128, 28)
#define _K8M128 (K, plc_m, 128, 32)
#define _K6M132 (K, plc_m, 132, 24)
#define _K7M132 (K, plc_m, 132, 28)
#define _K5M136 (K, plc_m, 136, 20)
#define _K6M136 (K, plc_m, 136, 24)
#define _K4M140 (K, plc_m, 140, 16)
#define _K5M140 (K, plc_m, 140, 20)
#define _K3M144 (K, plc_m, 144, 12)
#define _K4M144 (K, plc_m, 144, 16)
#define _K2M148 (K, plc_m, 148, 8)
#define _K3M148 (K, plc_m, 148, 12)
#define _K1M152 (K, plc_m, 152, 4)
#define _K2M152 (K, plc_m, 152, 8)
#define _K1M156 (K, plc_m, 156, 4)
#endif
#if PLC_M_COUNT >= 168
#define _K8M132 (K, plc_m, 132, 32)
#define _K7M136 (K, plc_m, 136, 28)
#define _K8M136 (K, plc_m, 136, 32)
#define _K6M140 (K, plc_m, 140, 24)
#define _K7M140 (K, plc_m, 140, 28)
#define _K5M144 (K, plc_m, 144, 20)
#define _K6M144 (K, plc_m, 144, 24)
#define _K4M148 (K, plc_m, 148, 16)
#define _K5M148 (K, plc_m, 148, 20)
#define _K3M152 (K, plc_m, 152, 12)
#define _K4M152 (K, plc_m, 152, 16)
#define _K2M156 (K, plc_m, 156, 8)
#define _K3M156 (K, plc_m, 156, 12)
#define _K1M160 (K, plc_m, 160, 4)
#define _K2M160 (K, plc_m, 160, 8)
#define _K1M164 (K, plc_m, 164, 4)
#endif
#if PLC_M_COUNT >= 176
#define _K8M140 (K, plc_m, 140, 32)
#define _K7M144 (K, plc_m, 144, 28)
#define _K8M144 (K, plc_m, 144, 32)
#define _K6M148 (K, plc_m, 148, 24)
#define _K7M148 (K, plc_m, 148, 28)
#define _K5M152 (K, plc_m, 152, 20)
#define _K6M152 (K, plc_m, 152, 24)
#define _K4M156 (K, plc_m, 156, 16)
#define _K5M156 (K, plc_m, 156, 20)
#define _K3M160 (K, plc_m, 160, 12)
#define _K4M160 (K, plc_m, 160, 16)
#define _K2M164 (K, plc_m, 164, 8)
#define _K3M164 (K, plc_m, 164, 12)
#define _K1M168 (K, plc_m, 168, 4)
#define _K2M168 (K, plc_m, 168, 8)
#define _K1M172 (K, plc_m, 172, 4)
#endif
#if PLC_M_COUNT >= 184
#define _K8M148 (K, plc_m, 148, 32)
#define _K7M152 (K, plc_m, 152, 28)
#define _K8M152 (K, plc_m, 152, 32)
#define _K6M156 (K, plc_m, 156, 24)
#define _K7M156 (K, plc_m, 156, 28)
#define _K5M160 (K, plc_m, 160, 20)
#define _K6M160 (K, plc_m, 160, 24)
#define _K4M164 (K, plc_m, 164, 16)
#define _K5M164 (K, plc_m, 164, 20)
#define _K3M168 (K, plc_m, 168, 12)
#define _K4M168 (K, plc_m, 168, 16)
#define _K2M172 (K, plc_m, 172, 8)
#define _K3M172 (K, plc_m, 172, 12)
#define _K1M176 (K, plc_m, 176, 4)
#define _K2M176 (K, plc_m, 176, 8)
#define _K1M180 (K, plc_m, 180, 4)
#endif
#if PLC_M_COUNT >= 192
#define _K8M156 (K, plc_m, 156, 32)
#define _K7M160 (K, plc_m, 160, 28)
#define _K8M160 (K, plc_m, 160, 32)
#define _K6M164 (K, plc_m, 164, 24)
#define _K7M164 (K, plc_m, 164, 28)
#define _K5M168 (K, plc_m, 168, 20)
#define _K6M168 (K, plc_m, 168, 24)
#define _K4M172 (K, plc_m, 172, 16)
#define _K5M172 (K, plc_m, 172, 20)
#define _K3M176 (K, plc_m, 176, 12)
#define _K4M176 (K, plc_m, 176, 16)
#define _K2M180 (K, plc_m, 180, 8)
#define _K3M180 (K, plc_m, 180, 12)
#define _K1M184 (K, plc_m, 184, 4)
#define _K2M184 (K, plc_m, 184, 8)
#define _K1M188 (K, plc_m, 188, 4)
#endif
#if PLC_M_COUNT >= 200
#define _K8M164 (K, plc_m, 164, 32)
#define _K7M168 (K, plc_m, 168, 28)
#define _K8M168 (K, plc_m, 168, 32)
#define _K6M172 (K, plc_m, 172, 24)
#define _K7M172 (K, plc_m, 172, 28)
#define _K5M176 (K, plc_m, 176, 20)
#define _K6M176 (K, plc_m, 176, 24)
#define _K4M180 (K, plc_m, 180, 16)
#define _K5M180 (K, plc_m, 180, 20)
#define _K3M184 (K, plc_m, 184, 12)
#define _K4M184 (K, plc_m, 184, 16)
#define _K2M188 (K, plc_m, 188, 8)
#define _K3M188 (K, plc_m, 188, 12)
#define _K1M192 (K, plc_m, 192, 4)
#define _K2M192 (K, plc_m, 192, 8)
#define _K1M196 (K, plc_m, 196, 4)
#endif
#if PLC_M_COUNT >= 208
#define _K8M172 (K, plc_m, 172, 32)
#define _K7M176 (K, plc_m, 176, 28)
#define _K8M176 (K, plc_m, 176, 32)
#define _K6M180 (K, plc_m, 180, 24)
#define _K7M180 (K, plc_m, 180, 28)
#define _K5M184 (K, plc_m, 184, 20)
#define _K6M184 (K, plc_m, 184, 24)
#define _K4M188 (K, plc_m, 188, 16)
#define _K5M188 (K, plc_m, 188, 20)
#define _K3M192 (K, plc_m, 192, 12)
#define _K4M192 (K, plc_m, 192, 16)
#define _K2M196 (K, plc_m, 196, 8)
#define _K3M196 (K, plc_m, 196, 12)
#define _K1M200 (K, plc_m, 200, 4)
#define _K2M200 (K, plc_m, 200, 8)
#define _K1M204 (K, plc_m, 204, 4)
#endif
#if PLC_M_COUNT >= 216
#define _K8M180 (K, plc_m, 180, 32)
#define _K7M184 (K, plc_m, 184, 28)
#define _K8M184 (K, plc_m, 184, 32)
#define _K6M188 (K, plc_m, 188, 24)
#define _K7M188 (K, plc_m, 188, 28)
#define _K5M192 (K, plc_m, 192, 20)
#define _K6M192 (K, plc_m, 192, 24)
#define _K4M196 (K, plc_m, 196, 16)
#define _K5M196 (K, plc_m, 196, 20)
#define _K3M200 (K, plc_m, 200, 12)
#define _K4M200 (K, plc_m, 200, 16)
#define _K2M204 (K, plc_m, 204, 8)
#define _K3M204 (K, plc_m, 204, 12)
#define _K1M208 (K, plc_m, 208, 4)
#define _K2M208 (K, plc_m, 208, 8)
#define _K1M212 (K, plc_m, 212, 4)
#endif
#if PLC_M_COUNT >= 224
#define _K8M188 (K, plc_m, 188, 32)
#define _K7M192 (K, plc_m, 192, 28)
#define _K8M192 (K, plc_m, 192, 32)
#define _K6M196 (K, plc_m, 196, 24)
#define _K7M196 (K, plc_m, 196, 28)
#define _K5M200 (K, plc_m, 200, 20)
#define _K6M200 (K, plc_m, 200, 24)
#define _K4M204 (K, plc_m, 204, 16)
#define _K5M204 (K, plc_m, 204, 20)
#define _K3M208 (K, plc_m, 208, 12)
#define _K4M208 (K, plc_m, 208, 16)
#define _K2M212 (K, plc_m, 212, 8)
#define _K3M212 (K, plc_m, 212, 12)
#define _K1M216 (K, plc_m, 216, 4)
#define _K2M216 (K, plc_m, 216, 8)
#define _K1M220 (K, plc_m, 220, 4)
#endif
#if PLC_M_COUNT >= 232
#define _K8M196 (K, plc_m, 196, 32)
#define _K7M200 (K, plc_m, 200, 28)
#define _K8M200 (K, plc_m, 200, 32)
#define _K6M204 (K, plc_m, 204, 24)
#define _K7M204 (K, plc_m, 204, 28)
#define _K5M208 (K, plc_m, 208, 20)
#define _K6M208 (K, plc_m, 208, 24)
#define _K4M212 (K, plc_m, 212, 16)
#define _K5M212 (K, plc_m, 212, 20)
#define _K3M216 (K, plc_m, 216, 12)
#define _K4M216 (K, plc_m, 216, 16)
#define _K2M220 (K, plc_m, 220, 8)
#define _K3M220 (K, plc_m, 220, 12)
#define _K1M224 (K, plc_m, 224, 4)
#define _K2M224 (K, plc_m, 224, 8)
#define _K1M228 (K, plc_m, 228, 4)
#endif
#if PLC_M_COUNT >= 240
#define _K8M204 (K, plc_m, 204, 32)
#define _K7M208 (K, plc_m, 208, 28)
#define _K8M208 (K, plc_m, 208, 32)
#define _K6M212 (K, plc_m, 212, 24)
#define _K7M212 (K, plc_m, 212, 28)
#define _K5M216 (K, plc_m, 216, 20)
#define _K6M216 (K, plc_m, 216, 24)
#define _K4M220 (K, plc_m, 220, 16)
#define _K5M220 (K, plc_m, 220, 20)
#define _K3M224 (K, plc_m, 224, 12)
#define _K4M224 (K, plc_m, 224, 16)
#define _K2M228 (K, plc_m, 228, 8)
#define _K3M228 (K, plc_m, 228, 12)
#define _K1M232 (K, plc_m, 232, 4)
#define _K2M232 (K, plc_m, 232, 8)
#define _K1M236 (K, plc_m, 236, 4)
#endif
#if PLC_M_COUNT >= 248
#define _K8M212 (K, plc_m, 212, 32)
#define _K7M216 (K, plc_m, 216, 28)
#define _K8M216 (K, plc_m, 216, 32)
#define _K6M220 (K, plc_m, 220, 24)
#define _K7M220 (K, plc_m, 220, 28)
#define _K5M224 (K, plc_m, 224, 20)
#define _K6M224 (K, plc_m, 224, 24)
#define _K4M228 (K, plc_m, 228, 16)
#define _K5M228 (K, plc_m, 228, 20)
#define _K3M232 (K, plc_m, 232, 12)
#define _K4M232 (K, plc_m, 232, 16)
#define _K2M236 (K, plc_m, 236, 8)
#define _K3M236 (K, plc_m, 236, 12)
#define _K1M240 (K, plc_m, 240, 4)
#define _K2M240 (K, plc_m, 240, 8)
#define _K1M244 (K, plc_m, 244, 4)
#endif
#if PLC_M_COUNT >= 256
#define _K8M220 (K, plc_m, 220, 32)
#define _K7M224 (K, plc_m, 224, 28)
#define _K8M224 (K, plc_m, 224, 32)
#define _K6M228 (K, plc_m, 228, 24)
#define _K7M228 (K, plc_m, 228, 28)
#define _K5M232 (K, plc_m, 232, 20)
#define _K6M232 (K, plc_m, 232, 24)
#define _K4M236 (K, plc_m, 236, 16)
#define _K5M236 (K, plc_m, 236, 20)
#define _K3M240 (K, plc_m, 240, 12)
#define _K4M240 (K, plc_m, 240, 16)
#define _K2M244 (K, plc_m, 244, 8)
#define _K3M244 (K, plc_m, 244, 12)
#define _K1M248 (K, plc_m, 248, 4)
#define _K2M248 (K, plc_m, 248, 8)
#define _K1M252 (K, plc_m, 252, 4)
#endif
#if PLC_D_COUNT >= 1
#define _D0 (W, plc_d, 0)
#endif
#if PLC_D_COUNT >= 2
#define _D1 (W, plc_d, 1)
#endif
#if PLC_D_COUNT >= 3
#define _D2 (W, plc_d, 2)
#endif
#if PLC_D_COUNT >= 4
#define _D3 (W, plc_d, 3)
#endif
#if PLC_D_COUNT >= 5
#define _D4 (W, plc_d, 4)
#endif
#if PLC_D_COUNT >= 6
#define _D5 (W, plc_d, 5)
#endif
#if PLC_D_COUNT >= 7
#define _D6 (W, plc_d, 6)
#endif
#if PLC_D_COUNT >= 8
#define _D7 (W, plc_d, 7)
#endif
#if PLC_D_COUNT >= 9
#define _D8 (W, plc_d, 8)
#endif
#if PLC_D_COUNT >= 10
#define _D9 (W, plc_d, 9)
#endif
#if PLC_D_COUNT >= 11
#define _D10 (W, plc_d, 10)
#endif
#if PLC_D_COUNT >= 12
#define _D11 (W, plc_d, 11)
#endif
#if PLC_D_COUNT >= 13
#define _D12 (W, plc_d, 12)
#endif
#if PLC_D_COUNT >= 14
#define _D13 (W, plc_d, 13)
#endif
#if PLC_D_COUNT >= 15
#define _D14 (W, plc_d, 14)
#endif
#if PLC_D_COUNT >= 16
#define _D15 (W, plc_d, 15)
#endif
#if PLC_D_COUNT >= 17
#define _D16 (W, plc_d, 16)
#endif
#if PLC_D_COUNT >= 18
#define _D17 (W, plc_d, 17)
#endif
#if PLC_D_COUNT >= 19
#define _D18 (W, plc_d, 18)
#endif
#if PLC_D_COUNT >= 20
#define _D19 (W, plc_d, 19)
#endif
#if PLC_D_COUNT >= 21
#define _D20 (W, plc_d, 20)
#endif
#if PLC_D_COUNT >= 22
#define _D21 (W, plc_d, 21)
#endif
#if PLC_D_COUNT >= 23
#define _D22 (W, plc_d, 22)
#endif
#if PLC_D_COUNT >= 24
#define _D23 (W, plc_d, 23)
#endif
#if PLC_D_COUNT >= 25
#define _D24 (W, plc_d, 24)
#endif
#if PLC_D_COUNT >= 26
#define _D25 (W, plc_d, 25)
#endif
#if PLC_D_COUNT >= 27
#define _D26 (W, plc_d, 26)
#endif
#if PLC_D_COUNT >= 28
#define _D27 (W, plc_d, 27)
#endif
#if PLC_D_COUNT >= 29
#define _D28 (W, plc_d, 28)
#endif
#if PLC_D_COUNT >= 30
#define _D29 (W, plc_d, 29)
#endif
#if PLC_D_COUNT >= 31
#define _D30 (W, plc_d, 30)
#endif
#if PLC_D_COUNT >= 32
#define _D31 (W, plc_d, 31)
#endif
#if PLC_D_COUNT >= 33
#define _D32 (W, plc_d, 32)
#endif
#if PLC_D_COUNT >= 34
#define _D33 (W, plc_d, 33)
#endif
#if PLC_D_COUNT >= 35
#define _D34 (W, plc_d, 34)
#endif
#if PLC_D_COUNT >= 36
#define _D35 (W, plc_d, 35)
#endif
#if PLC_D_COUNT >= 37
#define _D36 (W, plc_d, 36)
#endif
#if PLC_D_COUNT >= 38
#define _D37 (W, plc_d, 37)
#endif
#if PLC_D_COUNT >= 39
#define _D38 (W, plc_d, 38)
#endif
#if PLC_D_COUNT >= 40
#define _D39 (W, plc_d, 39)
#endif
#if PLC_D_COUNT >= 41
#define _D40 (W, plc_d, 40)
#endif
#if PLC_D_COUNT >= 42
#define _D41 (W, plc_d, 41)
#endif
#if PLC_D_COUNT >= 43
#define _D42 (W, plc_d, 42)
#endif
#if PLC_D_COUNT >= 44
#define _D43 (W, plc_d, 43)
#endif
#if PLC_D_COUNT >= 45
#define _D44 (W, plc_d, 44)
#endif
#if PLC_D_COUNT >= 46
#define _D45 (W, plc_d, 45)
#endif
#if PLC_D_COUNT >= 47
#define _D46 (W, plc_d, 46)
#endif
#if PLC_D_COUNT >= 48
#define _D47 (W, plc_d, 47)
#endif
#if PLC_D_COUNT >= 49
#define _D48 (W, plc_d, 48)
#endif
#if PLC_D_COUNT >= 50
#define _D49 (W, plc_d, 49)
#endif
#if PLC_D_COUNT >= 51
#define _D50 (W, plc_d, 50)
#endif
#if PLC_D_COUNT >= 52
#define _D51 (W, plc_d, 51)
#endif
#if PLC_D_COUNT >= 53
#define _D52 (W, plc_d, 52)
#endif
#if PLC_D_COUNT >= 54
#define _D53 (W, plc_d, 53)
#endif
#if PLC_D_COUNT >= 55
#define _D54 (W, plc_d, 54)
#endif
#if PLC_D_COUNT >= 56
#define _D55 (W, plc_d, 55)
#endif
#if PLC_D_COUNT >= 57
#define _D56 (W, plc_d, 56)
#endif
#if PLC_D_COUNT >= 58
#define _D57 (W, plc_d, 57)
#endif
#if PLC_D_COUNT >= 59
#define _D58 (W, plc_d, 58)
#endif
#if PLC_D_COUNT >= 60
#define _D59 (W, plc_d, 59)
#endif
#if PLC_D_COUNT >= 61
#define _D60 (W, plc_d, 60)
#endif
#if PLC_D_COUNT >= 62
#define _D61 (W, plc_d, 61)
#endif
#if PLC_D_COUNT >= 63
#define _D62 (W, plc_d, 62)
#endif
#if PLC_D_COUNT >= 64
#define _D63 (W, plc_d, 63)
#endif
#if PLC_D_COUNT >= 65
#define _D64 (W, plc_d, 64)
#endif
#if PLC_D_COUNT >= 66
#define _D65 (W, plc_d, 65)
#endif
#if PLC_D_COUNT >= 67
#define _D66 (W, plc_d, 66)
#endif
#if PLC_D_COUNT >= 68
#define _D67 (W, plc_d, 67)
#endif
#if PLC_D_COUNT >= 69
#define _D68 (W, plc_d, 68)
#endif
#if PLC_D_COUNT >= 70
#define _D69 (W, plc_d, 69)
#endif
#if PLC_D_COUNT >= 71
#define _D70 (W, plc_d, 70)
#endif
#if PLC_D_COUNT >= 72
#define _D71 (W, plc_d, 71)
#endif
#if PLC_D_COUNT >= 73
#define _D72 (W, plc_d, 72)
#endif
#if PLC_D_COUNT >= 74
#define _D73 (W, plc_d, 73)
#endif
#if PLC_D_COUNT >= 75
#define _D74 (W, plc_d, 74)
#endif
#if PLC_D_COUNT >= 76
#define _D75 (W, plc_d, 75)
#endif
#if PLC_D_COUNT >= 77
#define _D76 (W, plc_d, 76)
#endif
#if PLC_D_COUNT >= 78
#define _D77 (W, plc_d, 77)
#endif
#if PLC_D_COUNT >= 79
#define _D78 (W, plc_d, 78)
#endif
#if PLC_D_COUNT >= 80
#define _D79 (W, plc_d, 79)
#endif
#if PLC_D_COUNT >= 81
#define _D80 (W, plc_d, 80)
#endif
#if PLC_D_COUNT >= 82
#define _D81 (W, plc_d, 81)
#endif
#if PLC_D_COUNT >= 83
#define _D82 (W, plc_d, 82)
#endif
#if PLC_D_COUNT >= 84
#define _D83 (W, plc_d, 83)
#endif
#if PLC_D_COUNT >= 85
#define _D84 (W, plc_d, 84)
#endif
#if PLC_D_COUNT >= 86
#define _D85 (W, plc_d, 85)
#endif
#if PLC_D_COUNT >= 87
#define _D86 (W, plc_d, 86)
#endif
#if PLC_D_COUNT >= 88
#define _D87 (W, plc_d, 87)
#endif
#if PLC_D_COUNT >= 89
#define _D88 (W, plc_d, 88)
#endif
#if PLC_D_COUNT >= 90
#define _D89 (W, plc_d, 89)
#endif
#if PLC_D_COUNT >= 91
#define _D90 (W, plc_d, 90)
#endif
#if PLC_D_COUNT >= 92
#define _D91 (W, plc_d, 91)
#endif
#if PLC_D_COUNT >= 93
#define _D92 (W, plc_d, 92)
#endif
#if PLC_D_COUNT >= 94
#define _D93 (W, plc_d, 93)
#endif
#if PLC_D_COUNT >= 95
#define _D94 (W, plc_d, 94)
#endif
#if PLC_D_COUNT >= 96
#define _D95 (W, plc_d, 95)
#endif
#if PLC_D_COUNT >= 97
#define _D96 (W, plc_d, 96)
#endif
#if PLC_D_COUNT >= 98
#define _D97 (W, plc_d, 97)
#endif
#if PLC_D_COUNT >= 99
#define _D98 (W, plc_d, 98)
#endif
#if PLC_D_COUNT >= 100
#define _D99 (W, plc_d, 99)
#endif
#if PLC_D_COUNT >= 101
#define _D100 (W, plc_d, 100)
#endif
#if PLC_D_COUNT >= 102
#define _D101 (W, plc_d, 101)
#endif
#if PLC_D_COUNT >= 103
#define _D102 (W, plc_d, 102)
#endif
#if PLC_D_COUNT >= 104
#define _D103 (W, plc_d, 103)
#endif
#if PLC_D_COUNT >= 105
#define _D104 (W, plc_d, 104)
#endif
#if PLC_D_COUNT >= 106
#define _D105 (W, plc_d, 105)
#endif
#if PLC_D_COUNT >= 107
#define _D106 (W, plc_d, 106)
#endif
#if PLC_D_COUNT >= 108
#define _D107 (W, plc_d, 107)
#endif
#if PLC_D_COUNT >= 109
#define _D108 (W, plc_d, 108)
#endif
#if PLC_D_COUNT >= 110
#define _D109 (W, plc_d, 109)
#endif
#if PLC_D_COUNT >= 111
#define _D110 (W, plc_d, 110)
#endif
#if PLC_D_COUNT >= 112
#define _D111 (W, plc_d, 111)
#endif
#if PLC_D_COUNT >= 113
#define _D112 (W, plc_d, 112)
#endif
#if PLC_D_COUNT >= 114
#define _D113 (W, plc_d, 113)
#endif
#if PLC_D_COUNT >= 115
#define _D114 (W, plc_d, 114)
#endif
#if PLC_D_COUNT >= 116
#define _D115 (W, plc_d, 115)
#endif
#if PLC_D_COUNT >= 117
#define _D116 (W, plc_d, 116)
#endif
#if PLC_D_COUNT >= 118
#define _D117 (W, plc_d, 117)
#endif
#if PLC_D_COUNT >= 119
#define _D118 (W, plc_d, 118)
#endif
#if PLC_D_COUNT >= 120
#define _D119 (W, plc_d, 119)
#endif
#if PLC_D_COUNT >= 121
#define _D120 (W, plc_d, 120)
#endif
#if PLC_D_COUNT >= 122
#define _D121 (W, plc_d, 121)
#endif
#if PLC_D_COUNT >= 123
#define _D122 (W, plc_d, 122)
#endif
#if PLC_D_COUNT >= 124
#define _D123 (W, plc_d, 123)
#endif
#if PLC_D_COUNT >= 125
#define _D124 (W, plc_d, 124)
#endif
#if PLC_D_COUNT >= 126
#define _D125 (W, plc_d, 125)
#endif
#if PLC_D_COUNT >= 127
#define _D126 (W, plc_d, 126)
#endif
#if PLC_D_COUNT >= 128
#define _D127 (W, plc_d, 127)
#endif
#if PLC_T100_COUNT >= 1
#define _T0_ (B, plc_td, 0)
#define _T0 (T, plc_tv, 0)
#endif
#if PLC_T100_COUNT >= 2
#define _T1_ (B, plc_td, 1)
#define _T1 (T, plc_tv, 1)
#endif
#if PLC_T100_COUNT >= 3
#define _T2_ (B, plc_td, 2)
#define _T2 (T, plc_tv, 2)
#endif
#if PLC_T100_COUNT >= 4
#define _T3_ (B, plc_td, 3)
#define _T3 (T, plc_tv, 3)
#endif
#if PLC_T100_COUNT >= 5
#define _T4_ (B, plc_td, 4)
#define _T4 (T, plc_tv, 4)
#endif
#if PLC_T100_COUNT >= 6
#define _T5_ (B, plc_td, 5)
#define _T5 (T, plc_tv, 5)
#endif
#if PLC_T100_COUNT >= 7
#define _T6_ (B, plc_td, 6)
#define _T6 (T, plc_tv, 6)
#endif
#if PLC_T100_COUNT >= 8
#define _T7_ (B, plc_td, 7)
#define _T7 (T, plc_tv, 7)
#endif
#if PLC_T100_COUNT >= 9
#define _T8_ (B, plc_td, 8)
#define _T8 (T, plc_tv, 8)
#endif
#if PLC_T100_COUNT >= 10
#define _T9_ (B, plc_td, 9)
#define _T9 (T, plc_tv, 9)
#endif
#if PLC_T100_COUNT >= 11
#define _T10_ (B, plc_td, 10)
#define _T10 (T, plc_tv, 10)
#endif
#if PLC_T100_COUNT >= 12
#define _T11_ (B, plc_td, 11)
#define _T11 (T, plc_tv, 11)
#endif
#if PLC_T100_COUNT >= 13
#define _T12_ (B, plc_td, 12)
#define _T12 (T, plc_tv, 12)
#endif
#if PLC_T100_COUNT >= 14
#define _T13_ (B, plc_td, 13)
#define _T13 (T, plc_tv, 13)
#endif
#if PLC_T100_COUNT >= 15
#define _T14_ (B, plc_td, 14)
#define _T14 (T, plc_tv, 14)
#endif
#if PLC_T100_COUNT >= 16
#define _T15_ (B, plc_td, 15)
#define _T15 (T, plc_tv, 15)
#endif
#if PLC_T100_COUNT >= 17
#define _T16_ (B, plc_td, 16)
#define _T16 (T, plc_tv, 16)
#endif
#if PLC_T100_COUNT >= 18
#define _T17_ (B, plc_td, 17)
#define _T17 (T, plc_tv, 17)
#endif
#if PLC_T100_COUNT >= 19
#define _T18_ (B, plc_td, 18)
#define _T18 (T, plc_tv, 18)
#endif
#if PLC_T100_COUNT >= 20
#define _T19_ (B, plc_td, 19)
#define _T19 (T, plc_tv, 19)
#endif
#if PLC_T100_COUNT >= 21
#define _T20_ (B, plc_td, 20)
#define _T20 (T, plc_tv, 20)
#endif
#if PLC_T100_COUNT >= 22
#define _T21_ (B, plc_td, 21)
#define _T21 (T, plc_tv, 21)
#endif
#if PLC_T100_COUNT >= 23
#define _T22_ (B, plc_td, 22)
#define _T22 (T, plc_tv, 22)
#endif
#if PLC_T100_COUNT >= 24
#define _T23_ (B, plc_td, 23)
#define _T23 (T, plc_tv, 23)
#endif
#if PLC_T100_COUNT >= 25
#define _T24_ (B, plc_td, 24)
#define _T24 (T, plc_tv, 24)
#endif
#if PLC_T100_COUNT >= 26
#define _T25_ (B, plc_td, 25)
#define _T25 (T, plc_tv, 25)
#endif
#if PLC_T100_COUNT >= 27
#define _T26_ (B, plc_td, 26)
#define _T26 (T, plc_tv, 26)
#endif
#if PLC_T100_COUNT >= 28
#define _T27_ (B, plc_td, 27)
#define _T27 (T, plc_tv, 27)
#endif
#if PLC_T100_COUNT >= 29
#define _T28_ (B, plc_td, 28)
#define _T28 (T, plc_tv, 28)
#endif
#if PLC_T100_COUNT >= 30
#define _T29_ (B, plc_td, 29)
#define _T29 (T, plc_tv, 29)
#endif
#if PLC_T100_COUNT >= 31
#define _T30_ (B, plc_td, 30)
#define _T30 (T, plc_tv, 30)
#endif
#if PLC_T100_COUNT >= 32
#define _T31_ (B, plc_td, 31)
#define _T31 (T, plc_tv, 31)
#endif
#if PLC_T100_COUNT >= 33
#define _T32_ (B, plc_td, 32)
#define _T32 (T, plc_tv, 32)
#endif
#if PLC_T100_COUNT >= 34
#define _T33_ (B, plc_td, 33)
#define _T33 (T, plc_tv, 33)
#endif
#if PLC_T100_COUNT >= 35
#define _T34_ (B, plc_td, 34)
#define _T34 (T, plc_tv, 34)
#endif
#if PLC_T100_COUNT >= 36
#define _T35_ (B, plc_td, 35)
#define _T35 (T, plc_tv, 35)
#endif
#if PLC_T100_COUNT >= 37
#define _T36_ (B, plc_td, 36)
#define _T36 (T, plc_tv, 36)
#endif
#if PLC_T100_COUNT >= 38
#define _T37_ (B, plc_td, 37)
#define _T37 (T, plc_tv, 37)
#endif
#if PLC_T100_COUNT >= 39
#define _T38_ (B, plc_td, 38)
#define _T38 (T, plc_tv, 38)
#endif
#if PLC_T100_COUNT >= 40
#define _T39_ (B, plc_td, 39)
#define _T39 (T, plc_tv, 39)
#endif
#if PLC_T100_COUNT >= 41
#define _T40_ (B, plc_td, 40)
#define _T40 (T, plc_tv, 40)
#endif
#if PLC_T100_COUNT >= 42
#define _T41_ (B, plc_td, 41)
#define _T41 (T, plc_tv, 41)
#endif
#if PLC_T100_COUNT >= 43
#define _T42_ (B, plc_td, 42)
#define _T42 (T, plc_tv, 42)
#endif
#if PLC_T100_COUNT >= 44
#define _T43_ (B, plc_td, 43)
#define _T43 (T, plc_tv, 43)
#endif
#if PLC_T100_COUNT >= 45
#define _T44_ (B, plc_td, 44)
#define _T44 (T, plc_tv, 44)
#endif
#if PLC_T100_COUNT >= 46
#define _T45_ (B, plc_td, 45)
#define _T45 (T, plc_tv, 45)
#endif
#if PLC_T100_COUNT >= 47
#define _T46_ (B, plc_td, 46)
#define _T46 (T, plc_tv, 46)
#endif
#if PLC_T100_COUNT >= 48
#define _T47_ (B, plc_td, 47)
#define _T47 (T, plc_tv, 47)
#endif
#if PLC_T100_COUNT >= 49
#define _T48_ (B, plc_td, 48)
#define _T48 (T, plc_tv, 48)
#endif
#if PLC_T100_COUNT >= 50
#define _T49_ (B, plc_td, 49)
#define _T49 (T, plc_tv, 49)
#endif
#if PLC_T100_COUNT >= 51
#define _T50_ (B, plc_td, 50)
#define _T50 (T, plc_tv, 50)
#endif
#if PLC_T100_COUNT >= 52
#define _T51_ (B, plc_td, 51)
#define _T51 (T, plc_tv, 51)
#endif
#if PLC_T100_COUNT >= 53
#define _T52_ (B, plc_td, 52)
#define _T52 (T, plc_tv, 52)
#endif
#if PLC_T100_COUNT >= 54
#define _T53_ (B, plc_td, 53)
#define _T53 (T, plc_tv, 53)
#endif
#if PLC_T100_COUNT >= 55
#define _T54_ (B, plc_td, 54)
#define _T54 (T, plc_tv, 54)
#endif
#if PLC_T100_COUNT >= 56
#define _T55_ (B, plc_td, 55)
#define _T55 (T, plc_tv, 55)
#endif
#if PLC_T100_COUNT >= 57
#define _T56_ (B, plc_td, 56)
#define _T56 (T, plc_tv, 56)
#endif
#if PLC_T100_COUNT >= 58
#define _T57_ (B, plc_td, 57)
#define _T57 (T, plc_tv, 57)
#endif
#if PLC_T100_COUNT >= 59
#define _T58_ (B, plc_td, 58)
#define _T58 (T, plc_tv, 58)
#endif
#if PLC_T100_COUNT >= 60
#define _T59_ (B, plc_td, 59)
#define _T59 (T, plc_tv, 59)
#endif
#if PLC_T100_COUNT >= 61
#define _T60_ (B, plc_td, 60)
#define _T60 (T, plc_tv, 60)
#endif
#if PLC_T100_COUNT >= 62
#define _T61_ (B, plc_td, 61)
#define _T61 (T, plc_tv, 61)
#endif
#if PLC_T100_COUNT >= 63
#define _T62_ (B, plc_td, 62)
#define _T62 (T, plc_tv, 62)
#endif
#if PLC_T100_COUNT >= 64
#define _T63_ (B, plc_td, 63)
#define _T63 (T, plc_tv, 63)
#endif
#if PLC_T10_COUNT >= 1
#define _T200_ (B, plc_td, PLC_T100_COUNT + 0)
#define _T200 (T, plc_tv, PLC_T100_COUNT + 0)
#endif
#if PLC_T10_COUNT >= 2
#define _T201_ (B, plc_td, PLC_T100_COUNT + 1)
#define _T201 (T, plc_tv, PLC_T100_COUNT + 1)
#endif
#if PLC_T10_COUNT >= 3
#define _T202_ (B, plc_td, PLC_T100_COUNT + 2)
#define _T202 (T, plc_tv, PLC_T100_COUNT + 2)
#endif
#if PLC_T10_COUNT >= 4
#define _T203_ (B, plc_td, PLC_T100_COUNT + 3)
#define _T203 (T, plc_tv, PLC_T100_COUNT + 3)
#endif
#if PLC_T10_COUNT >= 5
#define _T204_ (B, plc_td, PLC_T100_COUNT + 4)
#define _T204 (T, plc_tv, PLC_T100_COUNT + 4)
#endif
#if PLC_T10_COUNT >= 6
#define _T205_ (B, plc_td, PLC_T100_COUNT + 5)
#define _T205 (T, plc_tv, PLC_T100_COUNT + 5)
#endif
#if PLC_T10_COUNT >= 7
#define _T206_ (B, plc_td, PLC_T100_COUNT + 6)
#define _T206 (T, plc_tv, PLC_T100_COUNT + 6)
#endif
#if PLC_T10_COUNT >= 8
#define _T207_ (B, plc_td, PLC_T100_COUNT + 7)
#define _T207 (T, plc_tv, PLC_T100_COUNT + 7)
#endif
#if PLC_T10_COUNT >= 9
#define _T208_ (B, plc_td, PLC_T100_COUNT + 8)
#define _T208 (T, plc_tv, PLC_T100_COUNT + 8)
#endif
#if PLC_T10_COUNT >= 10
#define _T209_ (B, plc_td, PLC_T100_COUNT + 9)
#define _T209 (T, plc_tv, PLC_T100_COUNT + 9)
#endif
#if PLC_T10_COUNT >= 11
#define _T210_ (B, plc_td, PLC_T100_COUNT + 10)
#define _T210 (T, plc_tv, PLC_T100_COUNT + 10)
#endif
#if PLC_T10_COUNT >= 12
#define _T211_ (B, plc_td, PLC_T100_COUNT + 11)
#define _T211 (T, plc_tv, PLC_T100_COUNT + 11)
#endif
#if PLC_T10_COUNT >= 13
#define _T212_ (B, plc_td, PLC_T100_COUNT + 12)
#define _T212 (T, plc_tv, PLC_T100_COUNT + 12)
#endif
#if PLC_T10_COUNT >= 14
#define _T213_ (B, plc_td, PLC_T100_COUNT + 13)
#define _T213 (T, plc_tv, PLC_T100_COUNT + 13)
#endif
#if PLC_T10_COUNT >= 15
#define _T214_ (B, plc_td, PLC_T100_COUNT + 14)
#define _T214 (T, plc_tv, PLC_T100_COUNT + 14)
#endif
#if PLC_T10_COUNT >= 16
#define _T215_ (B, plc_td, PLC_T100_COUNT + 15)
#define _T215 (T, plc_tv, PLC_T100_COUNT + 15)
#endif
#if PLC_T10_COUNT >= 17
#define _T216_ (B, plc_td, PLC_T100_COUNT + 16)
#define _T216 (T, plc_tv, PLC_T100_COUNT + 16)
#endif
#if PLC_T10_COUNT >= 18
#define _T217_ (B, plc_td, PLC_T100_COUNT + 17)
#define _T217 (T, plc_tv, PLC_T100_COUNT + 17)
#endif
#if PLC_T10_COUNT >= 19
#define _T218_ (B, plc_td, PLC_T100_COUNT + 18)
#define _T218 (T, plc_tv, PLC_T100_COUNT + 18)
#endif
#if PLC_T10_COUNT >= 20
#define _T219_ (B, plc_td, PLC_T100_COUNT + 19)
#define _T219 (T, plc_tv, PLC_T100_COUNT + 19)
#endif
#if PLC_T10_COUNT >= 21
#define _T220_ (B, plc_td, PLC_T100_COUNT + 20)
#define _T220 (T, plc_tv, PLC_T100_COUNT + 20)
#endif
#if PLC_T10_COUNT >= 22
#define _T221_ (B, plc_td, PLC_T100_COUNT + 21)
#define _T221 (T, plc_tv, PLC_T100_COUNT + 21)
#endif
#if PLC_T10_COUNT >= 23
#define _T222_ (B, plc_td, PLC_T100_COUNT + 22)
#define _T222 (T, plc_tv, PLC_T100_COUNT + 22)
#endif
#if PLC_T10_COUNT >= 24
#define _T223_ (B, plc_td, PLC_T100_COUNT + 23)
#define _T223 (T, plc_tv, PLC_T100_COUNT + 23)
#endif
#if PLC_T10_COUNT >= 25
#define _T224_ (B, plc_td, PLC_T100_COUNT + 24)
#define _T224 (T, plc_tv, PLC_T100_COUNT + 24)
#endif
#if PLC_T10_COUNT >= 26
#define _T225_ (B, plc_td, PLC_T100_COUNT + 25)
#define _T225 (T, plc_tv, PLC_T100_COUNT + 25)
#endif
#if PLC_T10_COUNT >= 27
#define _T226_ (B, plc_td, PLC_T100_COUNT + 26)
#define _T226 (T, plc_tv, PLC_T100_COUNT + 26)
#endif
#if PLC_T10_COUNT >= 28
#define _T227_ (B, plc_td, PLC_T100_COUNT + 27)
#define _T227 (T, plc_tv, PLC_T100_COUNT + 27)
#endif
#if PLC_T10_COUNT >= 29
#define _T228_ (B, plc_td, PLC_T100_COUNT + 28)
#define _T228 (T, plc_tv, PLC_T100_COUNT + 28)
#endif
#if PLC_T10_COUNT >= 30
#define _T229_ (B, plc_td, PLC_T100_COUNT + 29)
#define _T229 (T, plc_tv, PLC_T100_COUNT + 29)
#endif
#if PLC_T10_COUNT >= 31
#define _T230_ (B, plc_td, PLC_T100_COUNT + 30)
#define _T230 (T, plc_tv, PLC_T100_COUNT + 30)
#endif
#if PLC_T10_COUNT >= 32
#define _T231_ (B, plc_td, PLC_T100_COUNT + 31)
#define _T231 (T, plc_tv, PLC_T100_COUNT + 31)
#endif
#if PLC_C16_COUNT >= 1
#define _C0_ (B, plc_cd, 0)
#define _C0 (C, plc_cv, 0)
#endif
#if PLC_C16_COUNT >= 2
#define _C1_ (B, plc_cd, 1)
#define _C1 (C, plc_cv, 1)
#endif
#if PLC_C16_COUNT >= 3
#define _C2_ (B, plc_cd, 2)
#define _C2 (C, plc_cv, 2)
#endif
#if PLC_C16_COUNT >= 4
#define _C3_ (B, plc_cd, 3)
#define _C3 (C, plc_cv, 3)
#endif
#if PLC_C16_COUNT >= 5
#define _C4_ (B, plc_cd, 4)
#define _C4 (C, plc_cv, 4)
#endif
#if PLC_C16_COUNT >= 6
#define _C5_ (B, plc_cd, 5)
#define _C5 (C, plc_cv, 5)
#endif
#if PLC_C16_COUNT >= 7
#define _C6_ (B, plc_cd, 6)
#define _C6 (C, plc_cv, 6)
#endif
#if PLC_C16_COUNT >= 8
#define _C7_ (B, plc_cd, 7)
#define _C7 (C, plc_cv, 7)
#endif
#if PLC_C16_COUNT >= 9
#define _C8_ (B, plc_cd, 8)
#define _C8 (C, plc_cv, 8)
#endif
#if PLC_C16_COUNT >= 10
#define _C9_ (B, plc_cd, 9)
#define _C9 (C, plc_cv, 9)
#endif
#if PLC_C16_COUNT >= 11
#define _C10_ (B, plc_cd, 10)
#define _C10 (C, plc_cv, 10)
#endif
#if PLC_C16_COUNT >= 12
#define _C11_ (B, plc_cd, 11)
#define _C11 (C, plc_cv, 11)
#endif
#if PLC_C16_COUNT >= 13
#define _C12_ (B, plc_cd, 12)
#define _C12 (C, plc_cv, 12)
#endif
#if PLC_C16_COUNT >= 14
#define _C13_ (B, plc_cd, 13)
#define _C13 (C, plc_cv, 13)
#endif
#if PLC_C16_COUNT >= 15
#define _C14_ (B, plc_cd, 14)
#define _C14 (C, plc_cv, 14)
#endif
#if PLC_C16_COUNT >= 16
#define _C15_ (B, plc_cd, 15)
#define _C15 (C, plc_cv, 15)
#endif
#if PLC_C16_COUNT >= 17
#define _C16_ (B, plc_cd, 16)
#define _C16 (C, plc_cv, 16)
#endif
#if PLC_C16_COUNT >= 18
#define _C17_ (B, plc_cd, 17)
#define _C17 (C, plc_cv, 17)
#endif
#if PLC_C16_COUNT >= 19
#define _C18_ (B, plc_cd, 18)
#define _C18 (C, plc_cv, 18)
#endif
#if PLC_C16_COUNT >= 20
#define _C19_ (B, plc_cd, 19)
#define _C19 (C, plc_cv, 19)
#endif
#if PLC_C16_COUNT >= 21
#define _C20_ (B, plc_cd, 20)
#define _C20 (C, plc_cv, 20)
#endif
#if PLC_C16_COUNT >= 22
#define _C21_ (B, plc_cd, 21)
#define _C21 (C, plc_cv, 21)
#endif
#if PLC_C16_COUNT >= 23
#define _C22_ (B, plc_cd, 22)
#define _C22 (C, plc_cv, 22)
#endif
#if PLC_C16_COUNT >= 24
#define _C23_ (B, plc_cd, 23)
#define _C23 (C, plc_cv, 23)
#endif
#if PLC_C16_COUNT >= 25
#define _C24_ (B, plc_cd, 24)
#define _C24 (C, plc_cv, 24)
#endif
#if PLC_C16_COUNT >= 26
#define _C25_ (B, plc_cd, 25)
#define _C25 (C, plc_cv, 25)
#endif
#if PLC_C16_COUNT >= 27
#define _C26_ (B, plc_cd, 26)
#define _C26 (C, plc_cv, 26)
#endif
#if PLC_C16_COUNT >= 28
#define _C27_ (B, plc_cd, 27)
#define _C27 (C, plc_cv, 27)
#endif
#if PLC_C16_COUNT >= 29
#define _C28_ (B, plc_cd, 28)
#define _C28 (C, plc_cv, 28)
#endif
#if PLC_C16_COUNT >= 30
#define _C29_ (B, plc_cd, 29)
#define _C29 (C, plc_cv, 29)
#endif
#if PLC_C16_COUNT >= 31
#define _C30_ (B, plc_cd, 30)
#define _C30 (C, plc_cv, 30)
#endif
#if PLC_C16_COUNT >= 32
#define _C31_ (B, plc_cd, 31)
#define _C31 (C, plc_cv, 31)
#endif
#if PLC_C16_COUNT >= 33
#define _C32_ (B, plc_cd, 32)
#define _C32 (C, plc_cv, 32)
#endif
#if PLC_C16_COUNT >= 34
#define _C33_ (B, plc_cd, 33)
#define _C33 (C, plc_cv, 33)
#endif
#if PLC_C16_COUNT >= 35
#define _C34_ (B, plc_cd, 34)
#define _C34 (C, plc_cv, 34)
#endif
#if PLC_C16_COUNT >= 36
#define _C35_ (B, plc_cd, 35)
#define _C35 (C, plc_cv, 35)
#endif
#if PLC_C16_COUNT >= 37
#define _C36_ (B, plc_cd, 36)
#define _C36 (C, plc_cv, 36)
#endif
#if PLC_C16_COUNT >= 38
#define _C37_ (B, plc_cd, 37)
#define _C37 (C, plc_cv, 37)
#endif
#if PLC_C16_COUNT >= 39
#define _C38_ (B, plc_cd, 38)
#define _C38 (C, plc_cv, 38)
#endif
#if PLC_C16_COUNT >= 40
#define _C39_ (B, plc_cd, 39)
#define _C39 (C, plc_cv, 39)
#endif
#if PLC_C16_COUNT >= 41
#define _C40_ (B, plc_cd, 40)
#define _C40 (C, plc_cv, 40)
#endif
#if PLC_C16_COUNT >= 42
#define _C41_ (B, plc_cd, 41)
#define _C41 (C, plc_cv, 41)
#endif
#if PLC_C16_COUNT >= 43
#define _C42_ (B, plc_cd, 42)
#define _C42 (C, plc_cv, 42)
#endif
#if PLC_C16_COUNT >= 44
#define _C43_ (B, plc_cd, 43)
#define _C43 (C, plc_cv, 43)
#endif
#if PLC_C16_COUNT >= 45
#define _C44_ (B, plc_cd, 44)
#define _C44 (C, plc_cv, 44)
#endif
#if PLC_C16_COUNT >= 46
#define _C45_ (B, plc_cd, 45)
#define _C45 (C, plc_cv, 45)
#endif
#if PLC_C16_COUNT >= 47
#define _C46_ (B, plc_cd, 46)
#define _C46 (C, plc_cv, 46)
#endif
#if PLC_C16_COUNT >= 48
#define _C47_ (B, plc_cd, 47)
#define _C47 (C, plc_cv, 47)
#endif
#if PLC_C16_COUNT >= 49
#define _C48_ (B, plc_cd, 48)
#define _C48 (C, plc_cv, 48)
#endif
#if PLC_C16_COUNT >= 50
#define _C49_ (B, plc_cd, 49)
#define _C49 (C, plc_cv, 49)
#endif
#if PLC_C16_COUNT >= 51
#define _C50_ (B, plc_cd, 50)
#define _C50 (C, plc_cv, 50)
#endif
#if PLC_C16_COUNT >= 52
#define _C51_ (B, plc_cd, 51)
#define _C51 (C, plc_cv, 51)
#endif
#if PLC_C16_COUNT >= 53
#define _C52_ (B, plc_cd, 52)
#define _C52 (C, plc_cv, 52)
#endif
#if PLC_C16_COUNT >= 54
#define _C53_ (B, plc_cd, 53)
#define _C53 (C, plc_cv, 53)
#endif
#if PLC_C16_COUNT >= 55
#define _C54_ (B, plc_cd, 54)
#define _C54 (C, plc_cv, 54)
#endif
#if PLC_C16_COUNT >= 56
#define _C55_ (B, plc_cd, 55)
#define _C55 (C, plc_cv, 55)
#endif
#if PLC_C16_COUNT >= 57
#define _C56_ (B, plc_cd, 56)
#define _C56 (C, plc_cv, 56)
#endif
#if PLC_C16_COUNT >= 58
#define _C57_ (B, plc_cd, 57)
#define _C57 (C, plc_cv, 57)
#endif
#if PLC_C16_COUNT >= 59
#define _C58_ (B, plc_cd, 58)
#define _C58 (C, plc_cv, 58)
#endif
#if PLC_C16_COUNT >= 60
#define _C59_ (B, plc_cd, 59)
#define _C59 (C, plc_cv, 59)
#endif
#if PLC_C16_COUNT >= 61
#define _C60_ (B, plc_cd, 60)
#define _C60 (C, plc_cv, 60)
#endif
#if PLC_C16_COUNT >= 62
#define _C61_ (B, plc_cd, 61)
#define _C61 (C, plc_cv, 61)
#endif
#if PLC_C16_COUNT >= 63
#define _C62_ (B, plc_cd, 62)
#define _C62 (C, plc_cv, 62)
#endif
#if PLC_C16_COUNT >= 64
#define _C63_ (B, plc_cd, 63)
#define _C63 (C, plc_cv, 63)
#endif
#if PLC_C32_COUNT >= 1
#define _C200_ (B, plc_cd, PLC_C16_COUNT + 0)
#define _C200 (L, plc_cl, 0)
#endif
#if PLC_C32_COUNT >= 2
#define _C201_ (B, plc_cd, PLC_C16_COUNT + 1)
#define _C201 (L, plc_cl, 1)
#endif
#if PLC_C32_COUNT >= 3
#define _C202_ (B, plc_cd, PLC_C16_COUNT + 2)
#define _C202 (L, plc_cl, 2)
#endif
#if PLC_C32_COUNT >= 4
#define _C203_ (B, plc_cd, PLC_C16_COUNT + 3)
#define _C203 (L, plc_cl, 3)
#endif
#if PLC_C32_COUNT >= 5
#define _C204_ (B, plc_cd, PLC_C16_COUNT + 4)
#define _C204 (L, plc_cl, 4)
#endif
#if PLC_C32_COUNT >= 6
#define _C205_ (B, plc_cd, PLC_C16_COUNT + 5)
#define _C205 (L, plc_cl, 5)
#endif
#if PLC_C32_COUNT >= 7
#define _C206_ (B, plc_cd, PLC_C16_COUNT + 6)
#define _C206 (L, plc_cl, 6)
#endif
#if PLC_C32_COUNT >= 8
#define _C207_ (B, plc_cd, PLC_C16_COUNT + 7)
#define _C207 (L, plc_cl, 7)
#endif
#if PLC_C32_COUNT >= 9
#define _C208_ (B, plc_cd, PLC_C16_COUNT + 8)
#define _C208 (L, plc_cl, 8)
#endif
#if PLC_C32_COUNT >= 10
#define _C209_ (B, plc_cd, PLC_C16_COUNT + 9)
#define _C209 (L, plc_cl, 9)
#endif
#if PLC_C32_COUNT >= 11
#define _C210_ (B, plc_cd, PLC_C16_COUNT + 10)
#define _C210 (L, plc_cl, 10)
#endif
#if PLC_C32_COUNT >= 12
#define _C211_ (B, plc_cd, PLC_C16_COUNT + 11)
#define _C211 (L, plc_cl, 11)
#endif
#if PLC_C32_COUNT >= 13
#define _C212_ (B, plc_cd, PLC_C16_COUNT + 12)
#define _C212 (L, plc_cl, 12)
#endif
#if PLC_C32_COUNT >= 14
#define _C213_ (B, plc_cd, PLC_C16_COUNT + 13)
#define _C213 (L, plc_cl, 13)
#endif
#if PLC_C32_COUNT >= 15
#define _C214_ (B, plc_cd, PLC_C16_COUNT + 14)
#define _C214 (L, plc_cl, 14)
#endif
#if PLC_C32_COUNT >= 16
#define _C215_ (B, plc_cd, PLC_C16_COUNT + 15)
#define _C215 (L, plc_cl, 15)
#endif
/* ---- end of device names ---- */

void plc_program(void) __reentrant
{
