/* SER, SORT, ABSD, RAMP, INCD, TTMR, STMR and ROTC against the FX semantics. */
#include "harness.h"
#define PLC_T100MS 0
unsigned int plc_elapsed[3];
__bit plc_en;                   /* the rung of INCD, TTMR, STMR, ROTC */
#define PLC_USES_INCD
#define PLC_USES_TTMR
#define PLC_USES_STMR
#define PLC_USES_ROTC
#define PLC_USES_SER
#define PLC_USES_DSER
#define PLC_USES_SORT
#define PLC_USES_ABSD
#define PLC_USES_RAMP
#define PLC_USES_M8029
__bit plc_M8029;
#include "fx/handy.h"

static const int stack[10] = {88, 100, 110, 150, 100, 300, 100, 5, 210, 5};

/* One scan of each with the rung `on` and `tenths` of 100 ms since the last;
 * they return the bits at D (G(0)). */
static long incd(unsigned char on, int counted) __reentrant
{
    plc_en = on;
    plc_w[0] += counted;                    /* the program's counter C0 */
    _INCD(PLC_W(10), PLC_W(0), PLC_G(0), PLC_K(4))
    return bits[0];
}

static long stmr(unsigned char on, unsigned int tenths) __reentrant
{
    plc_en = on;
    plc_elapsed[PLC_T100MS] = tenths;
    _STMR(PLC_W(0), PLC_K(5), PLC_G(0))
    return bits[0];
}

static void ttmr(unsigned char on, unsigned int tenths, int n) __reentrant
{
    plc_en = on;
    plc_elapsed[PLC_T100MS] = tenths;
    _TTMR(PLC_W(20), PLC_K(n))
}

static long rotc(int m1, int m2, unsigned char inputs) __reentrant
{
    bits[0] = inputs;
    _ROTC(PLC_W(0), PLC_K(m1), PLC_K(m2), PLC_G(0))
    return bits[0];
}

/* ROTC: from the count, the window and the item called, the way to turn. */
struct rotary {
    const char *what;
    int m1, m2, count, window, item;
    unsigned char out;                      /* D+3 ... D+7 */
};
static const struct rotary rotaries[] = {
    {"ROTC 3 forward: fast", 10, 2, 0, 5, 2, 0x08},
    {"ROTC 2 forward = m2: slow", 10, 2, 1, 5, 2, 0x10},
    {"ROTC there: stop", 10, 2, 3, 5, 2, 0x20},
    {"ROTC one past: reverse slow", 10, 2, 4, 5, 2, 0x40},
    {"ROTC 3 back of 7 forward: reverse fast", 10, 2, 0, 5, 8, 0x80},
    {"ROTC half way round: forward", 10, 2, 0, 5, 0, 0x08},
    {"ROTC m2 0: fast to the last", 10, 0, 2, 5, 2, 0x08},
    {"ROTC count out of range taken round", 10, 2, 23, 5, 2, 0x20},
};

void main(void)
{
    unsigned char i;
    load(10, stack, 10);
    _SER(PLC_W(10), PLC_K(100), PLC_W(30), PLC_K(10))
    { static const int r[5] = {3, 1, 6, 9, 5}; check_words("SER", 30, r, 5); }
    _SER(PLC_W(10), PLC_K(7), PLC_W(30), PLC_K(10))
    { static const int r[5] = {0, 0, 0, 9, 5}; check_words("SER not found", 30, r, 5); }
    PLC_PUT32(PLC_W(10), 100000L); PLC_PUT32(PLC_W(12), -1L); PLC_PUT32(PLC_W(14), 100000L);
    _DSER(PLC_W(10), PLC_K(100000L), PLC_W(20), PLC_K(3))
    { static const int r[10] = {2, 0, 0, 0, 2, 0, 1, 0, 2, 0}; check_words("DSER", 20, r, 10); }

    /* SORT D10 K3 K2 D20 K2: rows (id, key) by key; equal keys keep their order */
    { static const int t[6] = {1, 2, 3, 30, 10, 20}; load(10, t, 6); }
    _SORT(PLC_W(10), PLC_K(3), PLC_K(2), PLC_W(20), PLC_K(2))
    { static const int r[6] = {2, 3, 1, 10, 20, 30}; check_words("SORT", 20, r, 6); }
    check("SORT complete", plc_M8029, 1);
    { static const int t[6] = {1, 2, 3, 5, 5, 1}; load(10, t, 6); }
    _SORT(PLC_W(10), PLC_K(3), PLC_K(2), PLC_W(10), PLC_K(2))
    { static const int r[6] = {3, 1, 2, 1, 5, 5}; check_words("SORT in place, stable", 10, r, 6); }

    /* ABSD D10 C0 M0 K3: 40-140, 100-200, 300 round to 50 */
    { static const int t[6] = {40, 140, 100, 200, 300, 50}; load(10, t, 6); }
    width[0] = 3;
    plc_w[0] = 120;
    _ABSD(PLC_W(10), PLC_W(0), PLC_G(0), PLC_K(3))
    check("ABSD 120", bits[0], 3);
    plc_w[0] = 140;
    _ABSD(PLC_W(10), PLC_W(0), PLC_G(0), PLC_K(3))
    check("ABSD 140: off point", bits[0], 2);
    plc_w[0] = 20;
    _ABSD(PLC_W(10), PLC_W(0), PLC_G(0), PLC_K(3))
    check("ABSD 20: round the end", bits[0], 4);

    /* RAMP K0 K100 D30 K4: 0, 25, 50, 75, 100 (complete), then again */
    plc_w[31] = 0;
    for (i = 0; i <= 4; i++) {
        _RAMP(PLC_K(0), PLC_K(100), PLC_W(30), PLC_K(4))
        check("RAMP step", plc_w[30], 25 * i);
        check("RAMP complete at the end", plc_M8029, i == 4);
    }
    _RAMP(PLC_K(0), PLC_K(100), PLC_W(30), PLC_K(4))
    check("RAMP again", plc_w[30], 0);

    /* INCD D10 C0 M0 K4 with 1 2 1 1: a step each time C0 reaches its value */
    { static const int t[4] = {1, 2, 1, 1}; load(10, t, 4); }
    width[0] = 4;
    plc_w[0] = plc_w[1] = 5;
    check("INCD rung off: counters 0", incd(0, 0) | plc_w[0] | plc_w[1], 0);
    check("INCD on: step 0", incd(1, 0), 1);
    check("INCD 1 of 1: step 1", incd(1, 1), 2);
    check("INCD C0 back to 0", plc_w[0], 0);
    check("INCD 1 of 2: still step 1", incd(1, 1), 2);
    check("INCD 2 of 2: step 2", incd(1, 1), 4);
    check("INCD step 3", incd(1, 1), 8);
    check("INCD not complete yet", plc_M8029, 0);
    check("INCD past the last: step 0", incd(1, 1), 1);
    check("INCD complete", plc_M8029, 1);
    check("INCD complete for a scan", (incd(1, 0), plc_M8029), 0);

    /* STMR T0 K5 M0: 0.5 s */
    plc_w[0] = 0;
    bits[0] = 0;
    check("STMR rise: D and D+2", stmr(1, 0), 0x05);
    check("STMR 0.4 s", stmr(1, 4), 0x05);
    check("STMR 0.5 s: D+2 off, D+3 on", stmr(1, 1), 0x09);
    check("STMR drop: D+1 on", stmr(0, 0), 0x0B);
    check("STMR 0.4 s after", stmr(0, 4), 0x0B);
    check("STMR 0.5 s after: all off", stmr(0, 1), 0);
    check("STMR short: rise", stmr(1, 0), 0x05);
    check("STMR short: drop before the time, no D+3", stmr(0, 2), 0x03);
    check("STMR rise again while D+1 times", stmr(1, 2), 0x05);

    /* TTMR D20 n: whole seconds to D21, times 10^n to D20 */
    plc_w[20] = 0;
    ttmr(0, 0, 0);
    ttmr(1, 25, 0);
    check("TTMR 2.5 s: D+1", plc_w[21], 2);
    check("TTMR K0", plc_w[20], 2);
    ttmr(1, 5, 1);
    check("TTMR K1 at 3 s", plc_w[20], 30);
    ttmr(1, 0, 2);
    check("TTMR K2", plc_w[20], 300);
    ttmr(0, 0, 2);
    check("TTMR rung off: D+1 0", plc_w[21], 0);
    check("TTMR rung off: D kept", plc_w[20], 300);
    plc_w[21] = 400;
    ttmr(1, 0, 2);
    check("TTMR K2 of 400 s: largest value", plc_w[20], 32767);

    /* ROTC D0 m1 m2 M0 */
    width[0] = 8;
    plc_en = 1;
    for (i = 0; i < sizeof rotaries / sizeof rotaries[0]; i++) {
        const struct rotary *r = &rotaries[i];
        plc_w[0] = r->count;
        plc_w[1] = r->window;
        plc_w[2] = r->item;
        check(r->what, rotc(r->m1, r->m2, 0), r->out);
    }
    plc_w[0] = 0;
    plc_w[1] = 5;
    plc_w[2] = 2;
    rotc(10, 2, 2);
    rotc(10, 2, 3);                         /* A rises with B on: down, round the end */
    check("ROTC down from 0", plc_w[0], 9);
    rotc(10, 2, 0);
    rotc(10, 2, 1);
    check("ROTC up from 9", plc_w[0], 0);
    plc_w[0] = 7;
    check("ROTC zero point", (rotc(10, 2, 4), plc_w[0]), 0);
    plc_en = 0;
    check("ROTC rung off: outputs off, inputs kept", rotc(10, 2, 0xFA), 0x02);
    plc_en = 1;
    plc_M8067 = 0;
    plc_w[1] = 10;
    check("ROTC window beyond m1: nothing out", rotc(10, 2, 0), 0);
    check("ROTC window beyond m1: error", plc_M8067, 1);
    done();
}
