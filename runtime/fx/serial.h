/*
 * The FX programming-port service: what a PC tool or a panel made for an
 * FX1N reads and writes on the board's serial line, 9600 baud, 7 data
 * bits, even parity, 1 stop bit.  The 8051's 8-bit UART carries the parity
 * as bit 7: sent right, checked on receipt (a byte with the wrong one is
 * garbage, so the frame it falls in is answered NAK).
 *
 * The UART interrupt only gathers a frame's characters into plc_fx_buf and
 * sends the answer's; the frame is carried out at the end of the scan, as
 * FX does at END, so the program's timing stays as it was.  The device
 * tables come from C51.exe (the program's layout): which FX address lives
 * where, for the devices the program uses only.  Frames:
 *   ENQ                                 -> ACK
 *   STX '0'  addr4 count2 ETX sum2      -> STX data ETX sum   (read bytes)
 *   STX '1'  addr4 count2 data ETX sum2 -> ACK                (write bytes)
 *   STX '7'|'8' bit4 ETX sum2           -> ACK                (force a bit on, off;
 *                                                              its address low byte first)
 *   'E00', 'E10', 'E7', 'E8': the same on the extended commands' addresses.
 * Anything else, a wrong sum, an address outside the map, a write to a
 * device the program does not use: NAK.
 */
#ifndef PLC_FX_SERIAL_H
#define PLC_FX_SERIAL_H
#ifdef PLC_SERIAL_FX   /* C51.exe: PLC_SERIAL FX in the board map */
#include "baud.h"
#include "devices.h"

/* C51.exe's tables of the map's byte address ranges and of the E commands'
 * stretches, where they lie; each ends with 0xFFFF. */
typedef struct { unsigned int first, last; } plc_fx_area;
typedef struct { unsigned int first, last, to; } plc_fx_move;
extern __code const plc_fx_area plc_fx_areas[];
extern __code const plc_fx_move plc_fx_extended[];

#define PLC_FX_STX 0x02
#define PLC_FX_ETX 0x03
#define PLC_FX_ENQ 0x05
#define PLC_FX_ACK 0x06
#define PLC_FX_NAK 0x15
/* PLC_FX_BUFFER (C51.exe): characters after STX a frame may have, and the
 * bytes a read may ask for; 32 takes a write of up to 11 bytes (E10: 10).
 * The answer is built in the same buffer. */

/* Where the UART stands. */
#define PLC_FX_IDLE    0   /* waiting for STX or ENQ */
#define PLC_FX_IN      1   /* in a frame, before ETX */
#define PLC_FX_SUM     2   /* ETX came: the two digits of the sum follow */
#define PLC_FX_FRAME   3   /* a whole frame waits for the end of the scan */
#define PLC_FX_SENDING 4   /* an answer goes out; what arrives meanwhile is dropped */

/* A crystal that gives no 9600 baud within 2 % stops the build. */
#define PLC_FX_DIVISOR PLC_BAUD_DIVISOR(9600UL)
#if !PLC_BAUD_GOOD(9600UL, PLC_FX_DIVISOR)
#error "PLC_XTAL_HZ gives the serial line no 9600 baud on PLC_SERIAL_TIMER"
#endif

__idata unsigned char plc_fx_buf[PLC_FX_BUFFER];
__data unsigned char plc_fx_state;
__data unsigned char plc_fx_len;    /* characters received after STX; bytes of the answer */
__data unsigned char plc_fx_pos;    /* receiving: sum digits to come; sending: next character */
__data unsigned char plc_fx_sum;    /* of the answer's characters sent */

__code const unsigned char plc_fx_id[] = {PLC_FX_ID};

static void plc_fx_put(unsigned char c)
{
    ACC = c;
    SBUF = P ? c | 0x80 : c;          /* even parity in bit 7 */
}

static unsigned char plc_fx_digit(unsigned char v)
{
    v &= 15;
    return v < 10 ? '0' + v : 'A' - 10 + v;
}

void plc_fx_uart(void) __interrupt(4)
{
    unsigned char c, k;
    if (RI) {
        RI = 0;
        c = SBUF;
        ACC = c;
        c = P ? 0xFF : c & 0x7F;      /* wrong parity: no character the frame may hold */
        if (plc_fx_state >= PLC_FX_FRAME) {
            /* busy: the tool waits for the answer */
        } else if (c == PLC_FX_STX) {
            plc_fx_len = 0;
            plc_fx_state = PLC_FX_IN;
        } else if (c == PLC_FX_ENQ) {
            plc_fx_state = PLC_FX_SENDING;
            plc_fx_len = 0xFF;        /* one character */
            SBUF = PLC_FX_ACK;        /* even already */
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
    if (TI) {
        TI = 0;
        /* The answer after STX: the data's hex digits, ETX, the sum's two. */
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
            plc_fx_put(plc_fx_digit(k == c + 1 ? plc_fx_sum >> 4 : plc_fx_sum));
            return;
        }
        plc_fx_sum += c;
        plc_fx_put(c);
    }
}

static void plc_fx_start(void)
{
    PLC_BAUD_START(PLC_FX_DIVISOR);
    SCON = 0x50;                      /* mode 1: 8 bits, receiver on */
    ES = 1;
}

/* ---- carried out at the end of the scan ---- */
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
    const plc_fx_area __code *a;
    for (a = plc_fx_areas; a->first != 0xFFFF; a++)
        if (at >= a->first && at <= a->last && a->last - at >= n - 1)
            return 1;
    return 0;
}

/* The address in the 0/1 commands' space of n bytes at `at` of the E
 * commands' one, or 0xFFFF when they do not lie in one stretch of it. */
static unsigned int plc_fx_from_extended(unsigned int at, unsigned char n)
{
    const plc_fx_move __code *m;
    for (m = plc_fx_extended; m->first != 0xFFFF; m++)
        if (at >= m->first && at <= m->last && m->last - at >= n - 1)
            return m->to + (at - m->first);
    return 0xFFFF;
}

/* Carries out the frame in the buffer: its sum checked, its hex digits
 * decoded in place (each byte from two characters further on), then
 *   read:  the bytes into the buffer, unused devices 0, and the answer started;
 *   write: every word byte written must be a used word's, every bit written
 *          1 a used bit, and one device at least used (checked on a copy
 *          of the data behind it before anything is written);
 *   force: the bit, if the program uses it.
 * The E commands' addresses are moved to the 0/1 commands' space first. */
void plc_fx_serve(void)
{
    unsigned char n = plc_fx_len, i, c, sum = 0, from = 1, answer = PLC_FX_NAK;
    unsigned char extended = 0;
    __idata unsigned char *data = plc_fx_buf + 3;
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
        plc_fx_put(PLC_FX_STX);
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
    plc_fx_put(answer);
}

/* At the end of the scan, before the outputs are written: a frame that
 * came is carried out, with interrupt programs held as for C code.
 * Without one it costs a compare and a jump. */
#define PLC_SERIAL_START() plc_fx_start()
#define PLC_SERIAL_END() \
    if (plc_fx_state == PLC_FX_FRAME) { PLC_ENTER_C(); plc_fx_serve(); PLC_LEAVE_C(); }
#endif
#endif
