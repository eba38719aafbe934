/*
 * Handy instructions: SER, SORT, ABSD, INCD, TTMR, STMR, RAMP, ROTC.  INCD,
 * TTMR, STMR and ROTC act when their rung drops as well: C51.exe calls them
 * in every scan with the rung's state in plc_en.
 */
#include "fx/common.h"

/* M8029 (execution complete) for RAMP and SORT, where the program names it. */
#ifdef PLC_USES_M8029
#define PLC_COMPLETE(x) (plc_M8029 = (x))
#else
#define PLC_COMPLETE(x)
#endif

/* SER S1 S2 D n: in n words from S1, the count of S2 to D, its first and last
 * position to D+1, D+2 (0 when none), the last smallest and largest to D+3,
 * D+4.  DSER: double words everywhere. */
#define _SER(s1, s2, d, n)   plc_ser(PLC_RUN(s1), PLC_GET16(s2), PLC_RUN(d), PLC_GET16(n), 1);
#define _DSER(s1, s2, d, n)  plc_ser(PLC_RUN(s1), PLC_GET32(s2), PLC_RUN(d), PLC_GET32(n), 2);
/* SORT S m1 m2 D n: the table of m1 rows and m2 columns at S (a column after
 * the other) to D, its rows in rising order of column n. */
#define _SORT(s, m1, m2, d, n) plc_sort(PLC_RUN(s), PLC_GET16(m1), PLC_GET16(m2), PLC_RUN(d), PLC_GET16(n));
/* ABSD S1 S2 D n: output i of the n bits at D (up to 64) is on while the
 * value S2 is from the on point S1[2i] to below the off point S1[2i+1]
 * (around the end of the range when the on point is the larger). */
#define _ABSD(s1, s2, d, n)  PLC_BY_KIND(PLC_ABSD_TO_, d, s1, PLC_GET16(s2), PLC_GET16(n), 1)
#define _DABSD(s1, s2, d, n) PLC_BY_KIND(PLC_ABSD_TO_, d, s1, PLC_GET32(s2), PLC_GET32(n), 2)
#define PLC_ABSD_TO_G(g, s1, v, n, words) \
    PLC_PUT32(PLC_G(g), plc_absd(PLC_RUN(s1), v, n, words, PLC_GET32(PLC_G(g))));
#define PLC_ABSD_TO_R(r, s1, v, n, words) plc_absd_run(PLC_RUN(s1), v, n, words, plc_rp##r);
/* INCD S1 S2 D n: the counter S2 (counted by the program) runs up to S1[k],
 * k the step held in the counter S2+1; there S2 starts again from 0, the
 * step moves on and output D+k (of the n at D, up to 64) is the one on.
 * After the last step M8029 is on for a scan and the first comes again.
 * With the rung off both counters and the outputs are 0. */
#define _INCD(s1, s2, d, n)  PLC_BY_KIND(PLC_INCD_TO_, d, PLC_RUN(s1), PLC_RUN(s2), PLC_GET16(n))
#define PLC_INCD_TO_G(g, table, c, n) \
    { int plc_on = plc_incd(table, c, n); PLC_PUT32(PLC_G(g), plc_on < 0 ? 0L : 1L << plc_on); }
#define PLC_INCD_TO_R(r, table, c, n) plc_one_of(plc_rp##r, (unsigned char)(((n) + 31) / 32), plc_incd(table, c, n));
/* TTMR D n: D+1 the whole seconds the rung has been on, D that times 10^n
 * (n 0-2: a set value for timers of 1 s, 100 ms, 10 ms); with the rung off
 * D+1 is 0 and D keeps the time taught.  The tenths of a second are the
 * line's own. */
#define _TTMR(d, n)  { static unsigned char plc_tenths; plc_ttmr(PLC_RUN(d), PLC_GET16(n), &plc_tenths); }
/* STMR S m D: four timings of m x 100 ms on the 100 ms timer S (T0-T199):
 * D on with the rung and off m after it drops (off delay), D+1 on for m
 * after it drops, D+2 on for m after it rises (off early when it drops),
 * D+3 on m after it rises and off m after it drops.  D+3 in series with the
 * rung makes D+1 and D+2 flash. */
#define _STMR(s, m, d)  PLC_PUT16(d, plc_stmr(&PLC_GET16(s), PLC_GET16(m), (unsigned char)PLC_GETBITS(d)));
/* ROTC S m1 m2 D: a rotary table of m1 positions (2-32767).  S counts them:
 * up on a rising A phase D with the B phase D+1 off, down with it on, 0 at
 * the zero point D+2.  Item k sits at window k at position 0, and turning
 * forward carries each item to the next window.  D+3 to D+7 say how to
 * bring the item S+2 to the window S+1 the shorter way round: forward fast,
 * forward slow (within m2 positions), stop (there), reverse slow, reverse
 * fast.  With the rung off they are off and S does not count. */
#define _ROTC(s, m1, m2, d) \
    { static unsigned char plc_last_a; \
      PLC_PUT16(d, plc_rotc(PLC_RUN(s), PLC_GET16(m1), PLC_GET16(m2), (unsigned char)PLC_GETBITS(d), &plc_last_a)); }
/* RAMP S1 S2 D n: D goes from S1 to S2 in n scans (D+1 counts them); then
 * M8029, and it starts again unless M8026 holds it at S2. */
#define _RAMP(s1, s2, d, n)  plc_ramp(PLC_GET16(s1), PLC_GET16(s2), PLC_RUN(d), PLC_GET16(n));

#if defined(PLC_USES_SER) || defined(PLC_USES_DSER)
static void plc_ser(plc_run s, long key, plc_run d, long n, unsigned char words) __reentrant
{
    long v, low = 0, high = 0;
    int i, count = 0, first = 0, last = 0, lowest = 0, highest = 0;
    if (n < 1 || n > 256 / words) {
        PLC_OPERATION_ERROR();
        return;
    }
    for (i = 0; i < n; i++, s += words) {
        v = words == 2 ? *(plc_run32)s : *s;
        if (v == key) {
            if (!count++)
                first = i;
            last = i;
        }
        if (i == 0 || v <= low) {
            low = v;
            lowest = i;
        }
        if (i == 0 || v >= high) {
            high = v;
            highest = i;
        }
    }
    for (i = 0; i < 5; i++, d += words) {
        v = i == 0 ? count : i == 1 ? first : i == 2 ? last : i == 3 ? lowest : highest;
        if (words == 2)
            *(plc_run32)d = v;
        else
            *d = (int)v;
    }
}
#endif

#ifdef PLC_USES_SORT
static void plc_sort(plc_run s, int rows, int columns, plc_run d, int key) __reentrant
{
    int r, c, t;
    unsigned char k;
    if (rows < 1 || rows > 32 || columns < 1 || columns > 6 || key < 1 || key > columns) {
        PLC_OPERATION_ERROR();
        return;
    }
    for (k = 0; k < rows * columns; k++)
        d[k] = s[k];
    key = (key - 1) * rows;
    /* Insertion: rows with equal keys keep their order. */
    for (r = 1; r < rows; r++)
        for (k = r; k > 0 && d[key + k - 1] > d[key + k]; k--)
            for (c = 0; c < columns * rows; c += rows) {
                t = d[c + k];
                d[c + k] = d[c + k - 1];
                d[c + k - 1] = t;
            }
    PLC_COMPLETE(1);
}
#endif

#if defined(PLC_USES_ABSD) || defined(PLC_USES_DABSD)
/* Up to 32 outputs from the table of their on and off points. */
static long plc_absd_bits(plc_run table, long v, unsigned char count, unsigned char words) __reentrant
{
    unsigned long out = 0;
    long on, off;
    unsigned char i;
    for (i = 0; i < count; i++, table += 2 * words) {
        on = words == 2 ? ((plc_run32)table)[0] : table[0];
        off = words == 2 ? ((plc_run32)table)[1] : table[1];
        if (on <= off ? v >= on && v < off : v >= on || v < off)
            out |= 1UL << i;
    }
    return (long)out;
}

static long plc_absd(plc_run table, long v, long n, unsigned char words, long d) __reentrant
{
    if (n < 1 || n > 32) {
        PLC_OPERATION_ERROR();
        return d;
    }
    return plc_absd_bits(table, v, (unsigned char)n, words);
}

#ifdef PLC_USES_CHUNKS
/* 33 to 64 outputs: 32 a chunk. */
static void plc_absd_run(plc_run table, long v, long n, unsigned char words, plc_chunks_out put) __reentrant
{
    if (n < 33 || n > 64) {
        PLC_OPERATION_ERROR();
        return;
    }
    put[0](plc_absd_bits(table, v, 32, words));
    put[1](plc_absd_bits(table + 64 * words, v, (unsigned char)(n - 32), words));
}
#endif
#endif

#ifdef PLC_USES_INCD
/* The step whose output is on; -1: none. */
static int plc_incd(plc_run table, plc_run c, int n) __reentrant
{
    if (!plc_en) {
        c[0] = c[1] = 0;
        return -1;
    }
    if (n < 1 || n > 64) {
        PLC_OPERATION_ERROR();
        return -1;
    }
    PLC_COMPLETE(0);
    if (c[1] < 0 || c[1] >= n)
        c[1] = 0;
    if (c[0] >= table[c[1]]) {
        c[0] = 0;
        if (++c[1] == n) {
            c[1] = 0;
            PLC_COMPLETE(1);
        }
    }
    return c[1];
}
#endif

#ifdef PLC_USES_TTMR
static void plc_ttmr(plc_run d, int n, unsigned char *tenths) __reentrant
{
    unsigned int t;
    int v;
    if (n < 0 || n > 2) {
        PLC_OPERATION_ERROR();
        return;
    }
    if (!plc_en) {
        d[1] = 0;
        *tenths = 0;
        return;
    }
    /* A scan takes far less than a second: subtracting beats dividing here. */
    for (t = *tenths + plc_elapsed[PLC_T100MS]; t >= 10; t -= 10)
        if (d[1] < 32767)
            d[1]++;
    *tenths = (unsigned char)t;
    for (v = d[1]; n; n--)
        v = v > 3276 ? 32767 : (v << 3) + (v << 1);
    d[0] = v;
}
#endif

#ifdef PLC_USES_STMR
static unsigned char plc_stmr(PLC_WORDS_IN int *t, int m, unsigned char bits) __reentrant
{
    unsigned int now;
    /* The rung was on: D+2 or D+3 on, and D+1, which times the drop, off. */
    unsigned char was_on = (bits & 0x0C) && !(bits & 0x02);
    bits &= 15;
    if (m < 1) {
        PLC_OPERATION_ERROR();
        return bits;
    }
    if (plc_en && !was_on) {                 /* rises: D and D+2 on, D+1 off */
        *t = 0;
        return 0x05;
    }
    if (!plc_en && was_on) {                 /* drops: D+1 on, D+2 off, D and D+3 stay */
        *t = 0;
        return (bits & 0x09) | 0x02;
    }
    if (bits & 0x06) {                       /* D+1 or D+2 on: timing */
        now = (unsigned int)*t + plc_elapsed[PLC_T100MS];
        *t = now < (unsigned int)m ? (int)now : m;
        if (*t == m)
            bits = plc_en ? 0x09 : 0;        /* on: D+3 follows D+2; off: all done */
    }
    return bits;
}
#endif

#ifdef PLC_USES_ROTC
static unsigned char plc_rotc(plc_run s, int m1, int m2, unsigned char bits, unsigned char *last_a) __reentrant
{
    unsigned char a = bits & 1;
    int forward, back;
    unsigned char rises = a && !*last_a;
    bits &= 7;                               /* the three inputs stay as they are */
    *last_a = a;
    if (!plc_en)
        return bits;
    if (m1 < 2 || m2 < 0 || m2 > m1 || s[1] < 0 || s[1] >= m1 || s[2] < 0 || s[2] >= m1) {
        PLC_OPERATION_ERROR();
        return bits;
    }
    if (rises)
        s[0] += bits & 2 ? -1 : 1;
    if (bits & 4)
        s[0] = 0;
    /* One step a scan: round the end by a compare; a count the program
     * wrote out of range by a division, once. */
    if (s[0] == -1)
        s[0] = m1 - 1;
    else if (s[0] == m1)
        s[0] = 0;
    else if (s[0] < 0 || s[0] > m1) {
        s[0] %= m1;
        if (s[0] < 0)
            s[0] += m1;
    }
    /* Window, item and count are all in 0 .. m1-1: each difference wraps once at most. */
    forward = s[1] - s[2];
    if (forward < 0)
        forward += m1;
    forward -= s[0];
    if (forward < 0)
        forward += m1;
    back = forward ? m1 - forward : 0;
    if (forward == 0)
        return bits | 0x20;                  /* stop */
    if (forward <= back)
        return bits | (forward <= m2 ? 0x10 : 0x08);
    return bits | (back <= m2 ? 0x40 : 0x80);
}
#endif

#ifdef PLC_USES_RAMP
static void plc_ramp(int from, int to, plc_run d, int n) __reentrant
{
    int k = d[1];
    if (n < 1 || k < 0 || k > n)
        k = 0;
    d[0] = from + (int)((long)(to - from) * k / n);
    PLC_COMPLETE(k == n);
#ifdef PLC_USES_M8026
    if (k == n && plc_M8026)
        return;
#endif
    d[1] = k == n ? 0 : k + 1;
}
#endif
