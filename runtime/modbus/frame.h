/*
 * A Modbus RTU request answered: the frame in plc_mb_buf[0..n) (CRC
 * included) becomes the reply in the same buffer.  Functions 01-06, 15, 16
 * and 08 sub-function 00 (echo); exceptions 01 (function), 02 (address: off
 * the map, X written, or a device the program does not use written) and 03
 * (value: a quantity out of range or more than the buffer holds, 05 with a
 * value other than 0x0000/0xFF00, a byte count that does not match).
 * Broadcasts (address 0) are carried out for writes and never answered.
 *
 * Portable C, so that a host build can feed it frames unchanged.  The
 * layer around it declares plc_mb_buf[PLC_MB_BUFFER], PLC_MB_ADDRESS and
 * the device visitors on FX addresses, with PLC_MB_READ, PLC_MB_CHECK
 * (clears the bits of used devices in the data; words: only counts) and
 * PLC_MB_WRITE:
 *   unsigned char plc_mb_visit_bits(unsigned int from, unsigned int to, unsigned char how, unsigned char at);
 *   unsigned char plc_mb_visit_words(unsigned int from, unsigned char bytes, unsigned char how, unsigned char at);
 * data at plc_mb_buf[at]; words visits return the bytes of used words met.
 */
#ifndef PLC_MODBUS_FRAME_H
#define PLC_MODBUS_FRAME_H

#include "crc.h"
#include "map.h"

#define PLC_MB_BITS   1      /* coils or discrete inputs, else registers */
#define PLC_MB_WRITES 2
#define PLC_MB_SINGLE 4      /* 05, 06: one device, its value in the quantity's place */

typedef struct {
    unsigned char code, kind;   /* function code; PLC_MB_BITS ... */
    unsigned int most;       /* the largest quantity the protocol allows */
} plc_mb_function;

static const plc_mb_function plc_mb_functions[] = {
    {1,  PLC_MB_BITS, 2000},
    {2,  PLC_MB_BITS, 2000},
    {3,  0, 125},
    {4,  0, 125},
    {5,  PLC_MB_BITS | PLC_MB_WRITES | PLC_MB_SINGLE, 1},
    {6,  PLC_MB_WRITES | PLC_MB_SINGLE, 1},
    {15, PLC_MB_BITS | PLC_MB_WRITES, 1968},
    {16, PLC_MB_WRITES, 123},
};
#define PLC_MB_FUNCTIONS (sizeof plc_mb_functions / sizeof plc_mb_functions[0])

#define PLC_MB_DIAGNOSTICS 8
#define PLC_MB_ILLEGAL_FUNCTION 1
#define PLC_MB_ILLEGAL_ADDRESS  2
#define PLC_MB_ILLEGAL_VALUE    3

/* Whether addresses first..first+count-1 all lie in the map (for a write:
 * in areas that may be written). */
static unsigned char plc_mb_mapped(unsigned char bits, unsigned int first, unsigned int count, unsigned char write)
{
    unsigned char i;
    if (!bits)
        return first < PLC_MB_REGISTERS && count <= PLC_MB_REGISTERS - first;
    for (i = 0; i < PLC_MB_BIT_AREAS && count; i++) {
        if (first < plc_mb_bit_areas[i].first || first > plc_mb_bit_areas[i].last)
            continue;
        if (write && !plc_mb_bit_areas[i].writable)
            return 0;
        if (count <= plc_mb_bit_areas[i].last - first + 1)
            return 1;
        count -= plc_mb_bit_areas[i].last - first + 1;
        first = plc_mb_bit_areas[i].last + 1;   /* on into the next area, if it follows at once */
    }
    return 0;
}

/* Bits first..first+count-1 with the data bytes at `at`, in pieces the
 * visitor takes (256 bits). */
static void plc_mb_bits(unsigned int first, unsigned int count, unsigned char how, unsigned char at)
{
    unsigned int n;
    for (; count; count -= n, first += n, at += 32) {
        n = count < 256 ? count : 256;
        plc_mb_visit_bits(first, first + n, how, at);
    }
}

/* Registers first..first+count-1, two bytes each from `at`, area by area;
 * the bytes of used words met. */
static unsigned char plc_mb_words(unsigned int first, unsigned char count, unsigned char how, unsigned char at)
{
    unsigned int end = first + count, from, to;
    unsigned char i, used = 0;
    for (i = 0; i < PLC_MB_REGISTER_AREAS; i++) {
        from = plc_mb_register_areas[i].first;
        to = plc_mb_register_areas[i].last + 1;
        if (to <= first || from >= end)
            continue;
        if (from < first)
            from = first;
        if (to > end)
            to = end;
        used += plc_mb_visit_words(plc_mb_register_areas[i].fx + 2 * (from - plc_mb_register_areas[i].first),
                                   2 * (to - from), how, at + 2 * (from - first));
    }
    return used;
}

/* Modbus sends registers high byte first, the 8051 keeps them low byte first. */
static void plc_mb_swap(unsigned char at, unsigned char bytes)
{
    unsigned char c;
    for (; bytes; bytes -= 2, at += 2) {
        c = plc_mb_buf[at];
        plc_mb_buf[at] = plc_mb_buf[at + 1];
        plc_mb_buf[at + 1] = c;
    }
}

/* Carries out the request; the reply's length, 0 for none. */
static unsigned char plc_mb_answer(unsigned char n)
{
    unsigned char i, kind, bytes, at, exception = 0;
    unsigned int first, count, c;
    /* Another slave's frame first, without its CRC: the line is free again the sooner. */
    if (n < 4 || (plc_mb_buf[0] != PLC_MB_ADDRESS && plc_mb_buf[0] != 0) || plc_mb_crc(n) != 0)
        return 0;
    n -= 2;
    if (plc_mb_buf[1] == PLC_MB_DIAGNOSTICS) {
        if (n < 4 || plc_mb_buf[2] || plc_mb_buf[3])
            exception = PLC_MB_ILLEGAL_FUNCTION;
        goto reply;                               /* 00: the request comes back as it is */
    }
    for (i = 0; i < PLC_MB_FUNCTIONS && plc_mb_functions[i].code != plc_mb_buf[1]; i++)
        ;
    if (i == PLC_MB_FUNCTIONS) {
        exception = PLC_MB_ILLEGAL_FUNCTION;
        goto reply;
    }
    kind = plc_mb_functions[i].kind;
    first = plc_mb_buf[2] << 8 | plc_mb_buf[3];
    count = plc_mb_buf[4] << 8 | plc_mb_buf[5];
    exception = PLC_MB_ILLEGAL_VALUE;
    if (kind & PLC_MB_SINGLE) {
        if (n != 6)
            goto reply;
        if (kind & PLC_MB_BITS) {
            if (count != 0xFF00 && count != 0)
                goto reply;
            plc_mb_buf[6] = count != 0;
            bytes = 1;
        } else {
            plc_mb_buf[6] = plc_mb_buf[4];
            plc_mb_buf[7] = plc_mb_buf[5];
            bytes = 2;
        }
        count = 1;
        at = 6;
    } else {
        if (count == 0 || count > plc_mb_functions[i].most)
            goto reply;
        bytes = kind & PLC_MB_BITS ? (count + 7) / 8 : 2 * count;
        at = 3;
        if (kind & PLC_MB_WRITES) {
            at = 7;
            if (n != 7 + bytes || plc_mb_buf[6] != bytes)
                goto reply;
        } else if (n != 6) {
            goto reply;
        }
    }
    /* What the buffer must hold: a read's reply with its CRC; beside
     * written bits as many again, to check them. */
    if ((kind & PLC_MB_WRITES ? at + (kind & PLC_MB_BITS ? 2 * bytes : bytes) : 3 + bytes + 2) > PLC_MB_BUFFER)
        goto reply;
    exception = PLC_MB_ILLEGAL_ADDRESS;
    if (!plc_mb_mapped(kind & PLC_MB_BITS, first, count, kind & PLC_MB_WRITES))
        goto reply;
    if (!(kind & PLC_MB_WRITES)) {
        for (i = 0; i < bytes; i++)
            plc_mb_buf[3 + i] = 0;                /* unused devices read 0 */
        if (kind & PLC_MB_BITS) {
            plc_mb_bits(first, count, PLC_MB_READ, 3);
        } else {
            plc_mb_words(first, count, PLC_MB_READ, 3);
            plc_mb_swap(3, bytes);
        }
        plc_mb_buf[2] = bytes;
        n = 3 + bytes;
        exception = 0;
        goto reply;
    }
    /* Every device written must be one the program uses. */
    if (kind & PLC_MB_BITS) {
        for (i = 0; i < bytes; i++)
            plc_mb_buf[at + bytes + i] = 0xFF;
        if (count & 7)
            plc_mb_buf[at + 2 * bytes - 1] = (1 << (count & 7)) - 1;
        plc_mb_bits(first, count, PLC_MB_CHECK, at + bytes);
        for (i = 0; i < bytes; i++)
            if (plc_mb_buf[at + bytes + i])
                goto reply;
        plc_mb_bits(first, count, PLC_MB_WRITE, at);
    } else {
        plc_mb_swap(at, bytes);
        if (plc_mb_words(first, count, PLC_MB_CHECK, at) != bytes)
            goto reply;
        plc_mb_words(first, count, PLC_MB_WRITE, at);
    }
    exception = 0;
    n = 6;                                        /* the request's first six bytes come back */
reply:
    if (plc_mb_buf[0] == 0)
        return 0;
    if (exception) {
        plc_mb_buf[1] |= 0x80;
        plc_mb_buf[2] = exception;
        n = 3;
    }
    c = plc_mb_crc(n);
    plc_mb_buf[n] = (unsigned char)c;
    plc_mb_buf[n + 1] = c >> 8;
    return n + 2;
}

#endif
