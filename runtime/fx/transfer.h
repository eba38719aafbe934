/*
 * Transfer and comparison: SMOV, CML, BMOV, FMOV, XCH, SWAP.
 * The translator's names: FMOV is written RMOV (FNC 16); CML is the CMP row
 * with two operands (FNC 14), which C51.exe hands over as _CML.
 */
#include "fx/common.h"

/* SMOV S m1 m2 D n: m2 decimal digits of S, the highest at digit m1 (1 the
 * lowest), go to D with the highest at digit n; D's other digits stay.
 * With M8168 on, digits are hexadecimal and nothing is converted. */
#define _SMOV(s, m1, m2, d, n) \
    PLC_PUT16(d, plc_smov(PLC_GET16(s), PLC_GET16(m1), PLC_GET16(m2), PLC_GET16(d), PLC_GET16(n)));
#define _CML(s, d)      PLC_PUT16(d, ~PLC_GET16(s));
#define _DCML(s, d)     PLC_PUT32(d, ~PLC_GET32(s));
/* BMOV S D n: n words, overlapping ranges included; with M8024 on from D to
 * S.  Digit groups (BMOV K1M0 K1Y0 K2) are n groups one after the other, as
 * a table (PLC_R), on either side. */
#define _BMOV(s, d, n)               PLC_BMOV_(PLC_FORM_PARTS s, PLC_FORM_PARTS d, PLC_GET16(n))
#define PLC_BMOV_(...)               PLC_BMOV__(__VA_ARGS__)
#define PLC_BMOV__(ks, s, kd, d, n)  PLC_BMOV_##ks##kd(s, d, n)
#define PLC_BMOV_WW(s, d, n)         plc_bmov(&PLC_GET16_W(s), &PLC_GET16_W(d), n);
#define PLC_BMOV_LL                  PLC_BMOV_WW
#define PLC_BMOV_WL                  PLC_BMOV_WW
#define PLC_BMOV_LW                  PLC_BMOV_WW
#define PLC_BMOV_WR(s, d, n)         plc_bmov_items(&PLC_GET16_W(s), 0, 0, 0, plc_rg##d, plc_rp##d, n, 0);
#define PLC_BMOV_RW(s, d, n)         plc_bmov_items(0, plc_rg##s, plc_rp##s, &PLC_GET16_W(d), 0, 0, n, 0);
#define PLC_BMOV_RR(s, d, n) \
    plc_bmov_items(0, plc_rg##s, plc_rp##s, 0, plc_rg##d, plc_rp##d, n, PLC_R##d##_AT > PLC_R##s##_AT);
/* FMOV S D n: S to n words from D, or to n digit groups. */
#define _RMOV(s, d, n)               PLC_BY_KIND(PLC_FMOV_TO_, d, PLC_GET16(s), PLC_GET16(n))
#define PLC_FMOV_TO_W(i, v, n)       plc_fmov(v, &PLC_GET16_W(i), n, 1);
#define PLC_FMOV_TO_L                PLC_FMOV_TO_W
#define PLC_FMOV_TO_R(r, v, n)       plc_fmov_items(v, plc_rp##r, n);
#define _DRMOV(s, d, n) plc_fmov(PLC_GET32(s), PLC_RUN(d), PLC_GET32(n), 2);
#define _XCH(a, b)      plc_xch(PLC_RUN(a), PLC_RUN(b), 1);
#define _DXCH(a, b)     plc_xch(PLC_RUN(a), PLC_RUN(b), 2);
/* SWAP: the bytes of each word change places. */
#define _SWAP(d)        PLC_PUT16(d, plc_swap(PLC_GET16(d)));
#define _DSWAP(d)       PLC_PUT32(d, ((long)plc_swap((int)(PLC_GET32(d) >> 16)) << 16) | (unsigned int)plc_swap((int)PLC_GET32(d)));

#ifdef PLC_USES_SMOV
/* Four decimal digits of 0-9999 as nibbles, and back. */
static unsigned int plc_smov_bcd(unsigned int v) __reentrant
{
    unsigned int r = 0;
    unsigned char shift;
    for (shift = 0; shift < 16; shift += 4, v /= 10)
        r |= (v % 10) << shift;
    return r;
}

static unsigned int plc_smov_bin(unsigned int v) __reentrant
{
    unsigned int r = 0;
    unsigned char shift;
    for (shift = 16; shift; ) {
        shift -= 4;
        r = r * 10 + ((v >> shift) & 15);
    }
    return r;
}

static int plc_smov(int s, int m1, int m2, int d, int n) __reentrant
{
    unsigned int mask, moved;
    if (m1 < 1 || m1 > 4 || m2 < 1 || m2 > m1 || n < 1 || n > 4 || m2 > n)
        goto error;
    mask = ((1u << (4 * m2)) - 1) << (4 * (n - m2));
#ifdef PLC_USES_M8168
    if (plc_M8168) {
        moved = n >= m1 ? (unsigned int)s << (4 * (n - m1)) : (unsigned int)s >> (4 * (m1 - n));
        return (d & ~mask) | (moved & mask);
    }
#endif
    if ((unsigned int)s > 9999 || (unsigned int)d > 9999)
        goto error;
    s = plc_smov_bcd(s);
    moved = n >= m1 ? (unsigned int)s << (4 * (n - m1)) : (unsigned int)s >> (4 * (m1 - n));
    return plc_smov_bin((plc_smov_bcd(d) & ~mask) | (moved & mask));
error:
    PLC_OPERATION_ERROR();
    return d;
}
#endif

#ifdef PLC_USES_BMOV
static void plc_bmov(plc_run s, plc_run d, int n) __reentrant
{
    plc_run t;
    if (n < 1 || n > 512) {
        PLC_OPERATION_ERROR();
        return;
    }
#ifdef PLC_USES_M8024
    if (plc_M8024) {
        t = s;
        s = d;
        d = t;
    }
#endif
    if (d > s) {                 /* copy from the top so an overlap is read before it is written */
        s += n;
        for (t = d + n; t != d; )
            *--t = *--s;
    } else {
        for (t = d + n; d != t; )
            *d++ = *s++;
    }
}
#endif

#if defined(PLC_USES_BMOV) && defined(PLC_USES_CHUNKS)
/* Items from a word run (sw) or a table of groups (sg, sp) to the same at
 * d; from the last item first when `up` (the destination above the source in
 * the same devices), so an overlap is read before it is written. */
static void plc_bmov_items(plc_run sw, plc_chunks_in sg, plc_chunks_out sp,
                           plc_run dw, plc_chunks_in dg, plc_chunks_out dp, int n, unsigned char up) __reentrant
{
    int i, k, v;
    if (n < 1 || n > 512) {
        PLC_OPERATION_ERROR();
        return;
    }
#ifdef PLC_USES_M8024
    if (plc_M8024) {             /* from D to S: the roles and the direction change */
        plc_run w = sw;
        plc_chunks_in g = sg;
        plc_chunks_out p = sp;
        sw = dw, sg = dg, sp = dp;
        dw = w, dg = g, dp = p;
        up = !up;
    }
#else
    (void)sp, (void)dg;         /* what it reads and writes the other way round */
#endif
    for (i = 0; i < n; i++) {
        k = up ? n - 1 - i : i;
        v = sw ? sw[k] : (int)sg[k]();
        if (dw)
            dw[k] = v;
        else
            dp[k](v);
    }
}
#endif

#if defined(PLC_USES_RMOV) && defined(PLC_USES_CHUNKS)
static void plc_fmov_items(int v, plc_chunks_out put, int n) __reentrant
{
    if (n < 1 || n > 512) {
        PLC_OPERATION_ERROR();
        return;
    }
    while (n--)
        put[n](v);
}
#endif

#if defined(PLC_USES_RMOV) || defined(PLC_USES_DRMOV)
/* n values of one or two words each. */
static void plc_fmov(long v, plc_run d, long n, unsigned char words) __reentrant
{
    if (n < 1 || n > 512 / words) {
        PLC_OPERATION_ERROR();
        return;
    }
    for (; n; n--, d += words)
        if (words == 2)
            *(plc_run32)d = v;
        else
            *d = (int)v;
}
#endif

#if defined(PLC_USES_XCH) || defined(PLC_USES_DXCH)
static void plc_xch(plc_run a, plc_run b, unsigned char words) __reentrant
{
    int t;
    for (; words; words--, a++, b++) {
        t = *a;
        *a = *b;
        *b = t;
    }
}
#endif

#if defined(PLC_USES_SWAP) || defined(PLC_USES_DSWAP)
static int plc_swap(int v) __reentrant
{
    return (int)((unsigned int)v << 8 | (unsigned int)v >> 8);
}
#endif
