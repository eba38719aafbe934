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
 *   'E00', 'E10', 'E7', 'E8': the same on the same addresses.
 * Anything else, a wrong sum, an address outside the map, a write to a
 * device the program does not use: NAK.
 */
#ifndef PLC_FX_SERIAL_H
#define PLC_FX_SERIAL_H

#define PLC_FX_STX 0x02
#define PLC_FX_ETX 0x03
#define PLC_FX_ENQ 0x05
#define PLC_FX_ACK 0x06
#define PLC_FX_NAK 0x15
/* PLC_FX_BUFFER (C51.exe): characters after STX a frame may have; 44 takes
 * a read of up to 43 bytes, a write of up to 17 (E10: 16).  The answer is
 * built in the same buffer. */

/* Where the UART stands. */
#define PLC_FX_IDLE    0   /* waiting for STX or ENQ */
#define PLC_FX_IN      1   /* in a frame, before ETX */
#define PLC_FX_SUM     2   /* ETX came: the two digits of the sum follow */
#define PLC_FX_FRAME   3   /* a whole frame waits for the end of the scan */
#define PLC_FX_SENDING 4   /* an answer goes out; what arrives meanwhile is dropped */

/* The baud rate: timer 1 in auto-reload with SMOD (a 1T chip's timer 1 at
 * 1T), or the 8052's timer 2 as baud generator.  A crystal that gives no
 * 9600 baud within 2 % stops the build. */
#if PLC_SERIAL_TIMER == 2
#define PLC_FX_CLOCKS 32UL
#else
#define PLC_FX_CLOCKS (16UL * PLC_CYCLE_CLOCKS)
#endif
#define PLC_FX_DIVISOR ((PLC_XTAL_HZ + PLC_FX_CLOCKS * 4800UL) / (PLC_FX_CLOCKS * 9600UL))
#if PLC_FX_DIVISOR < 1 || (PLC_SERIAL_TIMER != 2 && PLC_FX_DIVISOR > 256) || \
    PLC_XTAL_HZ / (PLC_FX_CLOCKS * PLC_FX_DIVISOR) < 9408 || PLC_XTAL_HZ / (PLC_FX_CLOCKS * PLC_FX_DIVISOR) > 9792
#error "PLC_XTAL_HZ gives the serial line no 9600 baud on PLC_SERIAL_TIMER"
#endif

__sfr __at(0x87) PLC_PCON;
__idata unsigned char plc_fx_buf[PLC_FX_BUFFER];
__data unsigned char plc_fx_state;
__data unsigned char plc_fx_len;    /* characters received after STX; bytes of the answer */
__data unsigned char plc_fx_pos;    /* receiving: sum digits to come; sending: next character */

/* The device tables (C51.exe): rows of used bits by force address (bit 15:
 * the bits lie in plc_xb, else in the bit area), of used word bytes by byte
 * address, and the map's byte address ranges; each ends with 0xFFFF. */
typedef struct { unsigned int at; unsigned char n; unsigned int loc; } plc_fx_bit_row;
typedef struct { unsigned int at, n, offset; } plc_fx_word_row;
typedef struct { unsigned int first, last; } plc_fx_area;
extern __code const plc_fx_bit_row plc_fx_bits[];
extern __code const plc_fx_word_row plc_fx_words[];
extern __code const plc_fx_area plc_fx_areas[];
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
        /* The answer after STX: the data's hex digits, ETX, the sum's two
         * (the sum byte follows the data in the buffer). */
        k = plc_fx_pos++;
        if (plc_fx_len == 0xFF || k > 2 * plc_fx_len + 2) {
            plc_fx_state = PLC_FX_IDLE;
        } else if (k == 2 * plc_fx_len) {
            plc_fx_put(PLC_FX_ETX);
        } else {
            if (k > 2 * plc_fx_len)
                k--;
            c = plc_fx_buf[k >> 1];
            plc_fx_put(plc_fx_digit(k & 1 ? c : c >> 4));
        }
    }
}

static void plc_fx_start(void)
{
#if PLC_SERIAL_TIMER == 2
    T2CON = 0x30;                     /* RCLK, TCLK: timer 2 times both directions */
    RCAP2H = TH2 = (unsigned char)((65536UL - PLC_FX_DIVISOR) >> 8);
    RCAP2L = TL2 = (unsigned char)(65536UL - PLC_FX_DIVISOR);
    TR2 = 1;
#else
    TMOD = (TMOD & 0x0F) | 0x20;      /* timer 1: 8-bit auto-reload */
    TH1 = TL1 = (unsigned char)(256 - PLC_FX_DIVISOR);
    PLC_PCON |= 0x80;                 /* SMOD: timer 1 overflows / 16 */
#if PLC_CYCLE_CLOCKS == 1
    PLC_AUXR |= 0x40;                 /* timer 1 at 1T */
#endif
    TR1 = 1;
#endif
    SCON = 0x50;                      /* mode 1: 8 bits, receiver on */
    ES = 1;
}

/* ---- carried out at the end of the scan ---- */
#define PLC_FX_READ  0
#define PLC_FX_CHECK 1                /* clears the bits used in a copy of the data */
#define PLC_FX_WRITE 2

/* Visits the used bits from force address `from` (a multiple of 8, or the
 * one bit forced) up to `to`, data bit k standing for `from` + k; returns
 * how many there are. */
static unsigned int plc_fx_visit_bits(unsigned int from, unsigned int to, unsigned char how, __idata unsigned char *data)
{
    const plc_fx_bit_row __code *r;
    unsigned int first, b, loc, k, visited = 0;
    unsigned char m;
    __data unsigned char *p;
    for (r = plc_fx_bits; r->at != 0xFFFF; r++) {
        first = r->at & 0x7FFF;
        for (b = first < from ? from : first; b < first + r->n && b < to; b++, visited++) {
            loc = r->loc + (b - first);
            p = (__data unsigned char *)((r->at & 0x8000 ? PLC_FX_SPILL_BASE : 0x20) + (loc >> 3));
            m = 1 << (loc & 7);
            k = b - from;
            if (how == PLC_FX_READ) {
                if (*p & m)
                    data[k >> 3] |= 1 << (k & 7);
            } else if (how == PLC_FX_CHECK) {
                data[k >> 3] &= ~(1 << (k & 7));
            } else if (data[k >> 3] & (1 << (k & 7))) {
                *p |= m;
            } else {
                *p &= ~m;
            }
        }
    }
    return visited;
}

/* The same for the bytes of used words from byte address `from` up to `to`. */
static unsigned int plc_fx_visit_words(unsigned int from, unsigned int to, unsigned char how, __idata unsigned char *data)
{
    unsigned int visited = 0;
#if PLC_WORD_COUNT > 0
    const plc_fx_word_row __code *r;
    unsigned int a;
    PLC_WORDS_IN unsigned char *q;
    for (r = plc_fx_words; r->at != 0xFFFF; r++)
        for (a = r->at < from ? from : r->at; a < r->at + r->n && a < to; a++, visited++) {
            q = (PLC_WORDS_IN unsigned char *)plc_w + r->offset + (a - r->at);
            if (how == PLC_FX_READ)
                data[a - from] = *q;
            else if (how == PLC_FX_WRITE)
                *q = data[a - from];
        }
#else
    (void)from, (void)to, (void)how, (void)data;
#endif
    return visited;
}

static unsigned char plc_fx_value(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0xFF;
}

/* The hex digits of buf[from ...] up to ETX, decoded into buf[0 ...] (in
 * place: each byte from two characters further on); their number, or 0xFF. */
static unsigned char plc_fx_decode(unsigned char from, unsigned char end)
{
    unsigned char n = 0, hi, lo;
    if ((end - from) & 1)
        return 0xFF;
    for (; from < end; from += 2) {
        hi = plc_fx_value(plc_fx_buf[from]);
        lo = plc_fx_value(plc_fx_buf[from + 1]);
        if ((hi | lo) & 0xF0)
            return 0xFF;
        plc_fx_buf[n++] = hi << 4 | lo;
    }
    return n;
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

/* A read: the bytes in the buffer, unused devices 0; the answer's length,
 * or 0 for NAK. */
static unsigned char plc_fx_read(unsigned int at, unsigned char n)
{
    unsigned char i;
    if (n == 0 || n >= PLC_FX_BUFFER || !plc_fx_inside(at, n))
        return 0;
    for (i = 0; i < n; i++)
        plc_fx_buf[i] = 0;
    if (at < PLC_FX_WORDS_FROM) {
        plc_fx_visit_bits(at * 8, (at + n) * 8, PLC_FX_READ, plc_fx_buf);
    } else {
        for (i = 0; i < sizeof plc_fx_id; i++)    /* D8001, D8002: what an FX1N says it is */
            if (PLC_FX_ID_AT + i >= at && PLC_FX_ID_AT + i - at < n)
                plc_fx_buf[PLC_FX_ID_AT + i - at] = plc_fx_id[i];
        plc_fx_visit_words(at, at + n, PLC_FX_READ, plc_fx_buf);
    }
    return n;
}

/* A write of the n bytes at buf[3]: every word byte written must be a used
 * word's, every bit written 1 a used bit, and at least one device used. */
static unsigned char plc_fx_write(unsigned int at, unsigned char n)
{
    __idata unsigned char *data = plc_fx_buf + 3, *copy = data + n;
    unsigned char i;
    if (n == 0 || !plc_fx_inside(at, n))
        return 0;
    if (at >= PLC_FX_WORDS_FROM) {
        if (plc_fx_visit_words(at, at + n, PLC_FX_CHECK, copy) != n)
            return 0;
        plc_fx_visit_words(at, at + n, PLC_FX_WRITE, data);
        return 1;
    }
    for (i = 0; i < n; i++)
        copy[i] = data[i];
    if (plc_fx_visit_bits(at * 8, (at + n) * 8, PLC_FX_CHECK, copy) == 0)
        return 0;
    for (i = 0; i < n; i++)
        if (copy[i])
            return 0;
    plc_fx_visit_bits(at * 8, (at + n) * 8, PLC_FX_WRITE, data);
    return 1;
}

void plc_fx_serve(void)
{
    unsigned char n = plc_fx_len, i, sum = 0, command, from = 1, bytes, answer = 0, hi, lo;
    if (n >= 5 && n <= PLC_FX_BUFFER) {
        for (i = 0; i < n - 2; i++)
            sum += plc_fx_buf[i];
        hi = plc_fx_value(plc_fx_buf[n - 2]);
        lo = plc_fx_value(plc_fx_buf[n - 1]);
        if (!((hi | lo) & 0xF0) && (hi << 4 | lo) == sum) {
            command = plc_fx_buf[0];
            if (command == 'E') {               /* E00, E10, E7, E8 */
                command = plc_fx_buf[1];
                from = command <= '1' ? (plc_fx_buf[2] == '0' ? 3 : 0) : 2;
            }
            bytes = from ? plc_fx_decode(from, n - 3) : 0xFF;
            if ((command == '0' || command == '1') && bytes >= 3) {
                unsigned int at = plc_fx_buf[0] << 8 | plc_fx_buf[1];
                n = plc_fx_buf[2];
                if (command == '0' && bytes == 3 && plc_fx_read(at, n)) {
                    for (i = 0, sum = PLC_FX_ETX; i < n; i++)
                        sum += plc_fx_digit(plc_fx_buf[i] >> 4) + plc_fx_digit(plc_fx_buf[i]);
                    plc_fx_buf[n] = sum;
                    plc_fx_len = n;
                    plc_fx_pos = 0;
                    plc_fx_state = PLC_FX_SENDING;
                    plc_fx_put(PLC_FX_STX);
                    return;
                }
                if (command == '1' && bytes == 3 + n)
                    answer = plc_fx_write(at, n);
            } else if ((command == '7' || command == '8') && bytes == 2) {
                unsigned int bit = plc_fx_buf[1] << 8 | plc_fx_buf[0];
                plc_fx_buf[0] = command == '7';
                answer = plc_fx_visit_bits(bit, bit + 1, PLC_FX_WRITE, plc_fx_buf) != 0;
            }
        }
    }
    plc_fx_len = 0xFF;
    plc_fx_state = PLC_FX_SENDING;
    plc_fx_put(answer ? PLC_FX_ACK : PLC_FX_NAK);
}

#endif
