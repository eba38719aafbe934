/*
 * Rotation and shift: ROR, ROL, RCR, RCL, WSFR, WSFL, SFWR, SFRD.  SFTR and
 * SFTL are written by C51.exe into the rung code as bit copies (a few bytes
 * a bit, for runs of up to 1024 bits).
 */
#include "fx/common.h"

/* The carry of RCR/RCL is M8022, kept even where the program never names it. */
#if !defined(PLC_USES_FLAGS) && (defined(PLC_USES_RCR) || defined(PLC_USES_DRCR) || \
                                 defined(PLC_USES_RCL) || defined(PLC_USES_DRCL))
__bit plc_M8022;
#define PLC_SHIFT_CARRY(x) (plc_M8022 = (x))
#define PLC_SHIFT_CARRY_IN plc_M8022
#else
#define PLC_SHIFT_CARRY(x) PLC_CARRY(x)
#define PLC_SHIFT_CARRY_IN PLC_CARRY_IN
#endif

#define PLC_ROTATE_LEFT    1
#define PLC_ROTATE_CARRY   2      /* through M8022: a ring of 17 or 33 bits */
/* ROR D n ... RCL D n: D turned n bits; M8022 takes the last bit moved out. */
#define _ROR(d, n)   PLC_PUT16(d, plc_rotate(PLC_GET16(d), PLC_GET16(n), 16, 0));
#define _DROR(d, n)  PLC_PUT32(d, plc_rotate(PLC_GET32(d), PLC_GET16(n), 32, 0));
#define _ROL(d, n)   PLC_PUT16(d, plc_rotate(PLC_GET16(d), PLC_GET16(n), 16, PLC_ROTATE_LEFT));
#define _DROL(d, n)  PLC_PUT32(d, plc_rotate(PLC_GET32(d), PLC_GET16(n), 32, PLC_ROTATE_LEFT));
#define _RCR(d, n)   PLC_PUT16(d, plc_rotate(PLC_GET16(d), PLC_GET16(n), 16, PLC_ROTATE_CARRY));
#define _DRCR(d, n)  PLC_PUT32(d, plc_rotate(PLC_GET32(d), PLC_GET16(n), 32, PLC_ROTATE_CARRY));
#define _RCL(d, n)   PLC_PUT16(d, plc_rotate(PLC_GET16(d), PLC_GET16(n), 16, PLC_ROTATE_LEFT | PLC_ROTATE_CARRY));
#define _DRCL(d, n)  PLC_PUT32(d, plc_rotate(PLC_GET32(d), PLC_GET16(n), 32, PLC_ROTATE_LEFT | PLC_ROTATE_CARRY));
/* WSFR/WSFL: the same with words. */
#define _WSFR(s, d, n1, n2) plc_wsf(PLC_RUN(s), PLC_RUN(d), PLC_GET16(n1), PLC_GET16(n2), 0);
#define _WSFL(s, d, n1, n2) plc_wsf(PLC_RUN(s), PLC_RUN(d), PLC_GET16(n1), PLC_GET16(n2), 1);
/* SFWR S D n: D counts the words written to D+1 ... D+n-1 (a FIFO of n-1). */
#define _SFWR(s, d, n)      plc_sfwr(PLC_GET16(s), PLC_RUN(d), PLC_GET16(n));
/* SFRD S D n: the oldest word of the FIFO at S to D; the rest moves down. */
#define _SFRD(s, d, n)      if (plc_sfrd(PLC_RUN(s), PLC_GET16(n))) PLC_PUT16(d, plc_fifo_out);

#if defined(PLC_USES_ROR) || defined(PLC_USES_DROR) || defined(PLC_USES_ROL) || defined(PLC_USES_DROL) || \
    defined(PLC_USES_RCR) || defined(PLC_USES_DRCR) || defined(PLC_USES_RCL) || defined(PLC_USES_DRCL)
static long plc_rotate(long value, int n, unsigned char width, unsigned char how) __reentrant
{
    unsigned long v = width == 16 ? (unsigned int)value : (unsigned long)value;
    unsigned long top = width == 16 ? 0x8000UL : 0x80000000UL;
    unsigned char carry = PLC_SHIFT_CARRY_IN, out;
    if (n < 0 || n > width) {
        PLC_OPERATION_ERROR();
        return value;
    }
    for (; n; n--) {
        if (how & PLC_ROTATE_LEFT) {
            out = (v & top) != 0;
            v <<= 1;
            if (how & PLC_ROTATE_CARRY ? carry : out)
                v |= 1;
        } else {
            out = (unsigned char)v & 1;
            v >>= 1;
            if (how & PLC_ROTATE_CARRY ? carry : out)
                v |= top;
        }
        carry = out;
    }
    PLC_SHIFT_CARRY(carry);
    return (long)v;
}
#endif

#if defined(PLC_USES_WSFR) || defined(PLC_USES_WSFL)
static void plc_wsf(plc_run s, plc_run d, int n1, int n2, unsigned char left) __reentrant
{
    int i;
    if (n2 < 1 || n2 > n1 || n1 > 512) {
        PLC_OPERATION_ERROR();
        return;
    }
    if (left) {
        for (i = n1 - 1; i >= n2; i--)
            d[i] = d[i - n2];
    } else {
        for (i = 0; i < n1 - n2; i++)
            d[i] = d[i + n2];
        d += n1 - n2;
    }
    for (i = 0; i < n2; i++)
        d[i] = s[i];
}
#endif

#ifdef PLC_USES_SFWR
static void plc_sfwr(int v, plc_run d, int n) __reentrant
{
    int p = d[0];
    if (n < 2 || n > 512) {
        PLC_OPERATION_ERROR();
        return;
    }
    /* Full: nothing is written and the carry says so. */
    PLC_CARRY(p < 0 || p >= n - 1);
    if (p < 0 || p >= n - 1)
        return;
    d[0] = ++p;
    d[p] = v;
}
#endif

#ifdef PLC_USES_SFRD
static int plc_fifo_out;

static __bit plc_sfrd(plc_run s, int n) __reentrant
{
    int p = s[0], i;
    if (n < 2 || n > 512) {
        PLC_OPERATION_ERROR();
        return 0;
    }
    /* Empty: nothing is read; M8020 says so. */
    if (p <= 0) {
        PLC_ZERO(1);
        return 0;
    }
    plc_fifo_out = s[1];
    for (i = 1; i < n - 1; i++)
        s[i] = s[i + 1];
    s[0] = --p;
    PLC_ZERO(p == 0);
    return 1;
}
#endif
