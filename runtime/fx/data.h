/*
 * Data: DECO, ENCO, SUM, BON, MEAN, ANS, SQR.  The translator's names: ENCO is
 * written DNCO (FNC 42), SQR SOR (FNC 48).  FLT is with the floating-point
 * instructions (fx/float.h).
 */
#include "fx/common.h"

/* DECO S D n: bit (S's low n bits) of D on, the others off (D: 2^n bits, up
 * to 256, or a word for n <= 4).  ENCO S D n: D = the highest bit on among
 * S's low 2^n; none on is an operation error and D stays.  Runs of up to 32
 * bits arrive as one value (PLC_GETBITS: a word unsigned, a group with all
 * its bits), longer ones in chunks (PLC_R). */
#define _DECO(s, d, n)            PLC_BY_KIND(PLC_DECO_TO_, d, s, n)
#define PLC_DECO_TO_W(i, s, n)    PLC_DECO_ONE(PLC_W(i), s, n)
#define PLC_DECO_TO_G(g, s, n)    PLC_DECO_ONE(PLC_G(g), s, n)
#define PLC_DECO_ONE(d, s, n)     PLC_PUT16(d, plc_deco(PLC_GETBITS(s), PLC_GET16(n), PLC_GETBITS(d)));
#define PLC_DECO_TO_R(r, s, n)    plc_deco_run(PLC_GETBITS(s), PLC_GET16(n), plc_rp##r);
#define _DNCO(s, d, n)            PLC_BY_KIND(PLC_ENCO_FROM_, s, d, n)
#define PLC_ENCO_FROM_K(v, d, n)  PLC_ENCO_ONE(PLC_K(v), d, n)
#define PLC_ENCO_FROM_W(i, d, n)  PLC_ENCO_ONE(PLC_W(i), d, n)
#define PLC_ENCO_FROM_G(g, d, n)  PLC_ENCO_ONE(PLC_G(g), d, n)
#define PLC_ENCO_ONE(s, d, n)     PLC_PUT16(d, plc_enco(PLC_GETBITS(s), PLC_GET16(n), PLC_GET16(d)));
#define PLC_ENCO_FROM_R(r, d, n)  PLC_PUT16(d, plc_enco_run(plc_rg##r, PLC_GET16(n), PLC_GET16(d)));
/* SUM S D: the number of bits on; M8020 when none. */
#define _SUM(s, d)      PLC_PUT16(d, plc_sum(PLC_GET16(s) & 0xFFFFL));
#define _DSUM(s, d)     PLC_PUT32(d, (long)plc_sum(PLC_GET32(s)));
/* BON S D n: D = bit n of S. */
#define _BON(s, d, n)   PLC_BIT(d) = plc_bon(PLC_GET16(s) & 0xFFFFL, PLC_GET16(n), 16, PLC_BIT(d));
#define _DBON(s, d, n)  PLC_BIT(d) = plc_bon(PLC_GET32(s), PLC_GET16(n), 32, PLC_BIT(d));
/* MEAN S D n: the mean of n words from S, the remainder dropped. */
#define _MEAN(s, d, n)  PLC_PUT16(d, (int)plc_mean(PLC_RUN(s), PLC_GET16(n), 1, PLC_GET16(d)));
#define _DMEAN(s, d, n) PLC_PUT32(d, plc_mean(PLC_RUN(s), PLC_GET16(n), 2, PLC_GET32(d)));
/* ANS S m D: the annunciator D (S900-S999) latches once the rung has been on
 * for m x 100 ms, timed by the timer S (T0-T199), which restarts when the
 * rung goes off.  ANR, which turns the lowest annunciator on off again, is
 * written by C51.exe: only it knows which of them the program uses. */
#define _ANS(s, m, d)   if (plc_ans(&PLC_GET16(s), PLC_GET16(m))) PLC_BIT(d) = 1;
/* SQR S D: the square root, the fraction dropped (M8021 says so), M8020 when
 * 0; a negative S is an operation error. */
#define _SOR(s, d)      PLC_PUT16(d, (int)plc_sqr(PLC_GET16(s), PLC_GET16(d)));
#define _DSOR(s, d)     PLC_PUT32(d, plc_sqr(PLC_GET32(s), PLC_GET32(d)));

#ifdef PLC_USES_DECO
static long plc_deco(long s, int n, long d) __reentrant
{
    if (n < 1 || n > 8) {
        PLC_OPERATION_ERROR();
        return d;
    }
    s &= (1 << n) - 1;
    return s < 32 ? 1L << s : 0;
}

#ifdef PLC_USES_CHUNKS
/* 64 to 256 bits: chunk by chunk. */
static void plc_deco_run(long s, int n, plc_chunks_out put) __reentrant
{
    if (n < 6 || n > 8) {
        PLC_OPERATION_ERROR();
        return;
    }
    plc_one_of(put, 1 << (n - 5), (int)s & ((1 << n) - 1));
}
#endif
#endif

#ifdef PLC_USES_DNCO
static int plc_enco(long s, int n, int d) __reentrant
{
    unsigned long v = s;
    unsigned char bit = 31;
    if (n < 1 || n > 8)
        goto error;
    if (n < 5)
        v &= (1UL << (1 << n)) - 1;
    if (v == 0)
        goto error;
    for (; !(v & 0x80000000UL); v <<= 1)
        bit--;
    return bit;
error:
    PLC_OPERATION_ERROR();
    return d;
}

#ifdef PLC_USES_CHUNKS
/* 64 to 256 bits: the highest chunk with a bit on, its highest bit as
 * ENCO of 32 bits finds it. */
static int plc_enco_run(plc_chunks_in get, int n, int d) __reentrant
{
    unsigned long v;
    unsigned char k;
    if (n >= 6 && n <= 8)
        for (k = 1 << (n - 5); k--; )
            if ((v = get[k]()) != 0)
                return 32 * k + plc_enco((long)v, 5, 0);
    PLC_OPERATION_ERROR();
    return d;
}
#endif
#endif

#if defined(PLC_USES_SUM) || defined(PLC_USES_DSUM)
static int plc_sum(long v) __reentrant
{
    unsigned char n = 0;
    for (; v; v = (unsigned long)v >> 1)
        n += (unsigned char)v & 1;
    PLC_ZERO(n == 0);
    return n;
}
#endif

#if defined(PLC_USES_BON) || defined(PLC_USES_DBON)
static unsigned char plc_bon(long s, int n, unsigned char width, unsigned char d) __reentrant
{
    if (n < 0 || n >= width) {
        PLC_OPERATION_ERROR();
        return d;
    }
    return ((unsigned long)s >> n) & 1;
}
#endif

#if defined(PLC_USES_MEAN) || defined(PLC_USES_DMEAN)
static long plc_mean(plc_run s, int n, unsigned char words, long d) __reentrant
{
    long sum = 0;
    unsigned char i;
    if (n < 1 || n > 64) {
        PLC_OPERATION_ERROR();
        return d;
    }
    for (i = 0; i < n; i++, s += words)
        sum += words == 2 ? *(plc_run32)s : *s;
    return sum / n;
}
#endif

#if defined(PLC_USES_SOR) || defined(PLC_USES_DSOR)
static long plc_sqr(long s, long d) __reentrant
{
    unsigned long root = 0, bit = 1UL << 30, rest = s;
    if (s < 0) {
        PLC_OPERATION_ERROR();
        return d;
    }
    for (; bit; bit >>= 2)          /* digit by digit, two bits at a time */
        if (rest >= root + bit) {
            rest -= root + bit;
            root = root >> 1 | bit;
        } else {
            root >>= 1;
        }
    PLC_BORROW(rest != 0);
    PLC_ZERO(root == 0);
    return (long)root;
}
#endif

#ifdef PLC_USES_ANS
static unsigned char plc_ans(PLC_WORDS_IN int *t, int m) __reentrant
{
    if (m < 1) {
        PLC_OPERATION_ERROR();
        return 0;
    }
    return plc_timer(t, m, PLC_T100MS, 0);
}
#endif
