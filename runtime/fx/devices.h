/*
 * The devices the serial services (fx/serial.h, modbus/slave.h) read and
 * write, found through C51.exe's tables of the devices the program uses.
 * Both services number bits by the FX force address and words by the FX
 * byte address, so one set of tables and visitors serves them.
 *
 * Portable C: a host build gives PLC_FX_BIT_RAM and PLC_FX_SPILL_RAM (where
 * the bit area and plc_xb lie), plc_w, PLC_WORDS_IN and PLC_WORD_COUNT.
 */
#ifndef PLC_FX_DEVICES_H
#define PLC_FX_DEVICES_H
#if defined(PLC_SERIAL_FX) || defined(PLC_SERIAL_MODBUS)
#include "space.h"

/* The 8051's bit-addressable bytes begin at 0x20. */
#ifndef PLC_FX_BIT_RAM
#define PLC_FX_BIT_RAM   ((PLC_DATA unsigned char *)0x20)
#define PLC_FX_SPILL_RAM ((PLC_DATA unsigned char *)PLC_FX_SPILL_BASE)
#endif

/* The device tables (C51.exe): rows of used bits by force address (bit 15:
 * the bits lie in plc_xb, else in the bit area), of used word bytes by byte
 * address; each ends with 0xFFFF. */
typedef struct { unsigned int at; unsigned char n; unsigned int loc; } plc_fx_bit_row;
typedef struct { unsigned int at, n, offset; } plc_fx_word_row;
extern PLC_CODE const plc_fx_bit_row plc_fx_bits[];
extern PLC_CODE const plc_fx_word_row plc_fx_words[];
#define PLC_FX_READ  0
#define PLC_FX_CHECK 1                /* clears the bits used in a copy of the data */
#define PLC_FX_WRITE 2

/* Visits the used bits of force addresses from .. to-1 (from: a multiple
 * of 8, or the one bit forced; at most 256 of them), data bit k standing
 * for from + k: reads them into data, clears them in data (CHECK) or writes
 * data to them.  Whether there was one. */
static unsigned char plc_fx_visit_bits(unsigned int from, unsigned int to, unsigned char how, PLC_IDATA unsigned char *data)
{
    const plc_fx_bit_row PLC_CODE *r = plc_fx_bits;
    unsigned int first, loc;
    unsigned char i, end, k, m, dm, any = 0;
    PLC_DATA unsigned char *p;
    PLC_IDATA unsigned char *d;
    for (;; r++) {
        first = r->at;
        if (first == 0xFFFF)
            return any;
        loc = r->loc;
        end = r->n;
        p = first & 0x8000 ? PLC_FX_SPILL_RAM : PLC_FX_BIT_RAM;
        first &= 0x7FFF;
        if (first >= to || first + end <= from)
            continue;
        i = 0;                                        /* the row's first bit visited */
        k = first - from;                             /* its bit in data */
        if (first < from) {
            i = from - first;
            k = 0;
        }
        if (to - first < end)
            end = to - first;
        loc += i;
        p += loc >> 3;
        m = 1 << (loc & 7);
        d = data + (k >> 3);
        dm = 1 << (k & 7);
        for (any = 1; i < end; i++) {
            if (how == PLC_FX_READ) {
                if (*p & m)
                    *d |= dm;
            } else if (how == PLC_FX_CHECK) {
                *d &= ~dm;
            } else if (*d & dm) {
                *p |= m;
            } else {
                *p &= ~m;
            }
            m <<= 1;
            if (!m) {
                m = 1;
                p++;
            }
            dm <<= 1;
            if (!dm) {
                dm = 1;
                d++;
            }
        }
    }
}

/* The same for the n bytes of used words from byte address `from`; how
 * many of them there are. */
static unsigned char plc_fx_visit_words(unsigned int from, unsigned char n, unsigned char how, PLC_IDATA unsigned char *data)
{
    unsigned char count = 0;
#if PLC_WORD_COUNT > 0
    const plc_fx_word_row PLC_CODE *r = plc_fx_words;
    unsigned int at, bytes;
    PLC_WORDS_IN unsigned char *q;
    for (;; r++) {
        at = r->at;
        if (at == 0xFFFF)
            break;
        bytes = r->n;
        q = (PLC_WORDS_IN unsigned char *)plc_w + r->offset;
        if (at >= from + n || at + bytes <= from)
            continue;
        if (at < from) {                              /* the row's bytes before from */
            q += from - at;
            bytes -= from - at;
            at = from;
        }
        for (at -= from; bytes && at < n; bytes--, at++, q++, count++)
            if (how == PLC_FX_READ)
                data[at] = *q;
            else if (how == PLC_FX_WRITE)
                *q = data[at];
    }
#else
    (void)from, (void)n, (void)how, (void)data;
#endif
    return count;
}

#endif
#endif
