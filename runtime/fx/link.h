/*
 * The FX programming-port protocol as the board speaks it: a frame gathered
 * character by character, carried out against the device tables, and its
 * answer given back character by character.  Frames:
 *   ENQ                                 -> ACK
 *   STX '0'  addr4 count2 ETX sum2      -> STX data ETX sum   (read bytes)
 *   STX '1'  addr4 count2 data ETX sum2 -> ACK                (write bytes)
 *   STX '7'|'8' bit4 ETX sum2           -> ACK                (force a bit on, off;
 *                                                              its address low byte first)
 *   'E00', 'E10', 'E7', 'E8': the same on the extended commands' addresses.
 * Anything else, a wrong sum, an address outside the map, a write to a
 * device the program does not use: NAK.
 *
 * Portable C, so that a host build can feed it bytes unchanged: the layer
 * around it (serial.h on the board) defines PLC_FX_BUFFER, PLC_FX_ID,
 * PLC_FX_ID_AT, PLC_FX_WORDS_FROM, the tables plc_fx_areas and
 * plc_fx_extended, what devices.h needs, and the line's hardware:
 *   PLC_FX_INTERRUPT   what makes plc_fx_uart the UART's interrupt;
 *   PLC_FX_RI, PLC_FX_TI  the flags of a character received, of one gone;
 *   PLC_FX_TAKE(c)     c = the character received, its parity checked and
 *                      taken off (PLC_FX_GARBLED for a wrong one);
 *   PLC_FX_SEND(c)     puts a character on the line with its parity.
 * The interrupt is written here whole, so that it calls no deeper and costs
 * no more than an 8051-only one.
 */
#ifndef PLC_FX_LINK_H
#define PLC_FX_LINK_H
#ifdef PLC_SERIAL_FX
#include "space.h"
#include "devices.h"

/* C51.exe's tables of the map's byte address ranges and of the E commands'
 * stretches, where they lie; each ends with 0xFFFF. */
typedef struct { unsigned int first, last; } plc_fx_area;
typedef struct { unsigned int first, last, to; } plc_fx_move;
extern PLC_CODE const plc_fx_area plc_fx_areas[];
extern PLC_CODE const plc_fx_move plc_fx_extended[];

#define PLC_FX_STX 0x02
#define PLC_FX_ETX 0x03
#define PLC_FX_ENQ 0x05
#define PLC_FX_ACK 0x06
#define PLC_FX_NAK 0x15
/* A character received with a wrong parity: none a frame may hold. */
#define PLC_FX_GARBLED 0xFF
/* PLC_FX_BUFFER (C51.exe): characters after STX a frame may have, and the
 * bytes a read may ask for; 32 takes a write of up to 11 bytes (E10: 10).
 * The answer is built in the same buffer. */

/* Where the line stands. */
#define PLC_FX_IDLE    0   /* waiting for STX or ENQ */
#define PLC_FX_IN      1   /* in a frame, before ETX */
#define PLC_FX_SUM     2   /* ETX came: the two digits of the sum follow */
#define PLC_FX_FRAME   3   /* a whole frame waits for the end of the scan */
#define PLC_FX_SENDING 4   /* an answer goes out; what arrives meanwhile is dropped */

PLC_IDATA unsigned char plc_fx_buf[PLC_FX_BUFFER];
PLC_DATA unsigned char plc_fx_state;
PLC_DATA unsigned char plc_fx_len;    /* characters received after STX; bytes of the answer */
PLC_DATA unsigned char plc_fx_pos;    /* receiving: sum digits to come; sending: next character */
PLC_DATA unsigned char plc_fx_sum;    /* of the answer's characters sent */

PLC_CODE const unsigned char plc_fx_id[] = {PLC_FX_ID};

static unsigned char plc_fx_digit(unsigned char v)
{
    v &= 15;
    return v < 10 ? '0' + v : 'A' - 10 + v;
}

/* The UART: a character received is gathered into the frame (what comes
 * while a frame waits or its answer goes out is dropped: the tool waits
 * for the answer); a character gone is followed by the answer's next
 * (after STX: the data's hex digits, ETX, the sum's two). */
void plc_fx_uart(void) PLC_FX_INTERRUPT
{
    unsigned char c, k;
    if (PLC_FX_RI) {
        PLC_FX_RI = 0;
        PLC_FX_TAKE(c);
        if (plc_fx_state >= PLC_FX_FRAME) {
            /* busy */
        } else if (c == PLC_FX_STX) {
            plc_fx_len = 0;
            plc_fx_state = PLC_FX_IN;
        } else if (c == PLC_FX_ENQ) {
            plc_fx_state = PLC_FX_SENDING;
            plc_fx_len = 0xFF;        /* one character */
            PLC_FX_SEND(PLC_FX_ACK);
        } else if (plc_fx_state != PLC_FX_IDLE) {
            if (plc_fx_len < PLC_FX_BUFFER)
                plc_fx_buf[plc_fx_len] = c;
            if (plc_fx_len <= PLC_FX_BUFFER)
                plc_fx_len++;         /* one past the buffer: too long, answered NAK */
            if (plc_fx_state == PLC_FX_IN) {
                if (c == PLC_FX_ETX) {
                    plc_fx_state = PLC_FX_SUM;
                    plc_fx_pos = 2;
                }
            } else if (--plc_fx_pos == 0) {
                plc_fx_state = PLC_FX_FRAME;
            }
        }
    }
    if (PLC_FX_TI) {
        PLC_FX_TI = 0;
        k = plc_fx_pos++;
        c = plc_fx_len << 1;
        if (plc_fx_len == 0xFF || k > (unsigned char)(c + 2)) {
            plc_fx_state = PLC_FX_IDLE;
            return;
        }
        if (k < c) {
            c = plc_fx_buf[k >> 1];
            c = plc_fx_digit(k & 1 ? c : c >> 4);
        } else if (k == c) {
            c = PLC_FX_ETX;
        } else {
            PLC_FX_SEND(plc_fx_digit(k == c + 1 ? plc_fx_sum >> 4 : plc_fx_sum));
            return;
        }
        plc_fx_sum += c;
        PLC_FX_SEND(c);
    }
}

/* The byte of the hex digits buf[k], buf[k+1]; above 0xFF when they are
 * not hex digits. */
static unsigned int plc_fx_pair(unsigned char k)
{
    unsigned char c, v = 0, j;
    for (j = 0; j < 2; j++) {
        c = plc_fx_buf[k + j];
        if (c >= '0' && c <= '9')
            c -= '0';
        else if (c >= 'A' && c <= 'F')
            c -= 'A' - 10;
        else
            return 0x100;
        v = v << 4 | c;
    }
    return v;
}

/* Whether bytes at..at+n-1 lie in one range of the map. */
static unsigned char plc_fx_inside(unsigned int at, unsigned char n)
{
    const plc_fx_area PLC_CODE *a;
    for (a = plc_fx_areas; a->first != 0xFFFF; a++)
        if (at >= a->first && at <= a->last && a->last - at >= n - 1)
            return 1;
    return 0;
}

/* The address in the 0/1 commands' space of n bytes at `at` of the E
 * commands' one, or 0xFFFF when they do not lie in one stretch of it. */
static unsigned int plc_fx_from_extended(unsigned int at, unsigned char n)
{
    const plc_fx_move PLC_CODE *m;
    for (m = plc_fx_extended; m->first != 0xFFFF; m++)
        if (at >= m->first && at <= m->last && m->last - at >= n - 1)
            return m->to + (at - m->first);
    return 0xFFFF;
}

/* Carries out the whole frame in the buffer (plc_fx_state PLC_FX_FRAME):
 * its sum checked, its hex digits decoded in place (each byte from two
 * characters further on), then
 *   read:  the bytes into the buffer, unused devices 0, and the answer started;
 *   write: every word byte written must be a used word's, every bit written
 *          1 a used bit, and one device at least used (checked on a copy
 *          of the data behind it before anything is written);
 *   force: the bit, if the program uses it.
 * The E commands' addresses are moved to the 0/1 commands' space first.
 * The answer's first character (STX, ACK or NAK) is sent. */
void plc_fx_serve(void)
{
    unsigned char n = plc_fx_len, i, c, sum = 0, from = 1, answer = PLC_FX_NAK;
    unsigned char extended = 0;
    PLC_IDATA unsigned char *data = plc_fx_buf + 3;
    unsigned int v, bit;
    if (n < 5 || n > PLC_FX_BUFFER)
        goto done;
    for (i = 0; i < n - 2; i++)
        sum += plc_fx_buf[i];
    if (plc_fx_pair(n - 2) != sum)
        goto done;
    c = plc_fx_buf[0];
    if (c == 'E') {                         /* E00, E10, E7, E8 */
        extended = 1;
        c = plc_fx_buf[1];
        from = c > '1' ? 2 : plc_fx_buf[2] == '0' ? 3 : 0;
        if (!from)
            goto done;
    }
    n -= 3;                                 /* where ETX is */
    if ((n - from) & 1)
        goto done;
    for (i = 0; from < n; from += 2) {
        v = plc_fx_pair(from);
        if (v > 0xFF)
            goto done;
        plc_fx_buf[i++] = v;
    }
    if (c == '7' || c == '8') {
        if (i != 2)
            goto done;
        v = plc_fx_buf[1] << 8 | plc_fx_buf[0];
        if (extended) {
            i = v & 7;
            v = plc_fx_from_extended(v >> 3, 1);
            if (v == 0xFFFF)
                goto done;
            v = v << 3 | i;
        }
        plc_fx_buf[0] = c == '7';
        if (plc_fx_visit_bits(v, v + 1, PLC_FX_WRITE, plc_fx_buf))
            answer = PLC_FX_ACK;
        goto done;
    }
    v = plc_fx_buf[0] << 8 | plc_fx_buf[1];
    n = plc_fx_buf[2];
    if (extended)
        v = plc_fx_from_extended(v, n);    /* outside: 0xFFFF, outside the map too */
    if ((c != '0' && c != '1') || i != (c == '0' ? 3 : 3 + n) || n == 0 || n > PLC_FX_BUFFER || !plc_fx_inside(v, n))
        goto done;
    if (c == '0') {
        for (i = 0; i < n; i++) {               /* 0, but D8001, D8002: what an FX1N says it is */
            bit = v + i - PLC_FX_ID_AT;
            plc_fx_buf[i] = bit < sizeof plc_fx_id ? plc_fx_id[bit] : 0;
        }
        if (v < PLC_FX_WORDS_FROM)
            plc_fx_visit_bits(v * 8, (v + n) * 8, PLC_FX_READ, plc_fx_buf);
        else
            plc_fx_visit_words(v, n, PLC_FX_READ, plc_fx_buf);
        plc_fx_len = n;
        plc_fx_pos = 0;
        plc_fx_sum = 0;
        plc_fx_state = PLC_FX_SENDING;
        PLC_FX_SEND(PLC_FX_STX);
        return;
    }
    if (v >= PLC_FX_WORDS_FROM) {
        if (plc_fx_visit_words(v, n, PLC_FX_CHECK, data) != n)
            goto done;
        plc_fx_visit_words(v, n, PLC_FX_WRITE, data);
        answer = PLC_FX_ACK;
        goto done;
    }
    for (i = 0; i < n; i++)
        data[n + i] = data[i];
    bit = v * 8;
    v = (v + n) * 8;
    if (!plc_fx_visit_bits(bit, v, PLC_FX_CHECK, data + n))
        goto done;
    for (i = 0; i < n; i++)
        if (data[n + i])
            goto done;
    plc_fx_visit_bits(bit, v, PLC_FX_WRITE, data);
    answer = PLC_FX_ACK;
done:
    plc_fx_len = 0xFF;
    plc_fx_state = PLC_FX_SENDING;
    PLC_FX_SEND(answer);
}
#endif
#endif
