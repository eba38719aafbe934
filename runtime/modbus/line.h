/*
 * The Modbus RTU line as the slave sees it: characters gathered into a
 * frame by the silences between them, the frame carried out (frame.h) and
 * its reply given back byte by byte.  A character after 3.5 character
 * times of silence begins a frame (a frame before it still waiting for the
 * end of the scan is given up: a master sends nothing before the answer
 * to its last request); one after more than 1.5 inside a frame spoils it, as does
 * one past the buffer.  3.5 characters after the last one the frame is
 * complete.  While a frame is carried out and its reply
 * goes out what arrives is dropped; the reply's end counts as a frame's
 * end.
 *
 * Portable C, so that a host build can feed it bytes and silences
 * unchanged: the layer around it (slave.h on the board) defines
 * PLC_MB_ADDRESS, PLC_MB_BAUD, PLC_MB_BUFFER, what devices.h needs and
 * the line's hardware:
 *   PLC_MB_INTERRUPT    what makes plc_mb_uart the UART's interrupt;
 *   PLC_MB_RI, PLC_MB_TI  the flags of a byte received, of one gone;
 *   PLC_MB_RECEIVED     the byte received;
 *   PLC_MB_SEND(c)      puts a byte on the line;
 *   PLC_MB_DRIVE(on)    takes the line (RS-485) for a reply, or not;
 *   PLC_MB_LET_GO()     lets the line go once the reply's last byte has left;
 *   PLC_MB_HOLD(), PLC_MB_RELEASE()  keep the UART's interrupt out, let it in;
 * and counts a 1 ms tick with PLC_MB_TICK().  The interrupt is written here
 * whole, so that it calls no deeper and costs no more than an 8051-only one.
 */
#ifndef PLC_MODBUS_LINE_H
#define PLC_MODBUS_LINE_H
#include "../fx/space.h"
#include "../fx/devices.h"

/* Silences in ticks: above 19200 baud the fixed 750 us and 1.75 ms that
 * Modbus RTU sets for fast lines, else 1.5 and 3.5 characters of 11 bits.  A
 * count of q ticks since a character means more than q - 1 ms of silence,
 * hence the 1 added: a frame is complete, and a gap inside one spoils it,
 * only once the silence surely is that long.
 * A character that begins a frame is judged the other way round: every
 * one that follows 3.5 characters of silence must begin one (a request
 * after another slave's frame, or after a garbled one, is not lost), and it
 * is received a character's time after its start, so the count then is at
 * least the whole ms in both together.  Never below the gap, so that no
 * character inside a frame is taken for a new one; at 19200 baud and above
 * a 1 ms tick cannot tell the two apart, and a frame less than 3 ms after
 * the one before (4.2 characters at 19200 baud) may then be missed. */
#if PLC_MB_BAUD > 19200
#define PLC_MB_T15_US 750UL
#define PLC_MB_T35_US 1750UL
#else
#define PLC_MB_T15_US (16500000UL / PLC_MB_BAUD)
#define PLC_MB_T35_US (38500000UL / PLC_MB_BAUD)
#endif
#define PLC_MB_CHAR_US (11000000UL / PLC_MB_BAUD)
#define PLC_MB_GAP_TICKS ((PLC_MB_T15_US + 999) / 1000 + 1)
#define PLC_MB_END_TICKS ((PLC_MB_T35_US + 999) / 1000 + 1)
#define PLC_MB_FIRST_TICKS ((PLC_MB_T35_US + PLC_MB_CHAR_US) / 1000)
#define PLC_MB_START_TICKS (PLC_MB_FIRST_TICKS > PLC_MB_GAP_TICKS ? PLC_MB_FIRST_TICKS : PLC_MB_GAP_TICKS)

/* Where the line stands. */
#define PLC_MB_IDLE    0   /* between frames, or in one that began unseen */
#define PLC_MB_IN      1   /* in a frame */
#define PLC_MB_SPOILT  2   /* in a frame with a gap inside or too long for the buffer */
#define PLC_MB_FRAME   3   /* a whole frame is being carried out */
#define PLC_MB_SENDING 4   /* the reply goes out */

PLC_IDATA unsigned char plc_mb_buf[PLC_MB_BUFFER];
PLC_DATA unsigned char plc_mb_state;
PLC_DATA unsigned char plc_mb_len;     /* bytes received; bytes of the reply */
PLC_DATA unsigned char plc_mb_pos;     /* the reply's byte on the line */
/* The CRC of the frame's bytes so far, kept as they come, so that the end
 * of the scan lets another slave's frame or a garbled one go at once. */
PLC_DATA unsigned char plc_mb_crc_lo, plc_mb_crc_hi;
/* Ticks since the last character, up to 255; the line counts as quiet
 * at the start (a frame's tail then fails its CRC). */
volatile PLC_DATA unsigned char plc_mb_quiet = 255;

#define PLC_MB_TICK() \
    if (plc_mb_quiet != 255) plc_mb_quiet++;

#define PLC_MB_READ  PLC_FX_READ
#define PLC_MB_CHECK PLC_FX_CHECK
#define PLC_MB_WRITE PLC_FX_WRITE

static unsigned char plc_mb_visit_bits(unsigned int from, unsigned int to, unsigned char how, unsigned char at)
{
    return plc_fx_visit_bits(from, to, how, plc_mb_buf + at);
}

static unsigned char plc_mb_visit_words(unsigned int from, unsigned char bytes, unsigned char how, unsigned char at)
{
    return plc_fx_visit_words(from, bytes, how, plc_mb_buf + at);
}

#include "frame.h"

/* The UART: a byte received is gathered into the frame by the silence
 * before it; a byte of the reply gone is followed by the next, and after
 * the last the line stands as after a frame's end: a request may follow
 * at once. */
void plc_mb_uart(void) PLC_MB_INTERRUPT
{
    unsigned char k;
    if (PLC_MB_RI) {
        PLC_MB_RI = 0;
        if (plc_mb_state < PLC_MB_FRAME) {
            if (plc_mb_quiet >= PLC_MB_START_TICKS) {
                plc_mb_state = PLC_MB_IN;
                plc_mb_len = 0;
                plc_mb_crc_lo = plc_mb_crc_hi = 0xFF;
            } else if (plc_mb_quiet >= PLC_MB_GAP_TICKS && plc_mb_state == PLC_MB_IN) {
                plc_mb_state = PLC_MB_SPOILT;
            }
            if (plc_mb_state == PLC_MB_IN) {
                if (plc_mb_len == PLC_MB_BUFFER)
                    plc_mb_state = PLC_MB_SPOILT;
                else {
                    k = PLC_MB_RECEIVED;
                    plc_mb_buf[plc_mb_len++] = k;
                    k ^= plc_mb_crc_lo;
                    plc_mb_crc_lo = plc_mb_crc_hi ^ plc_mb_crc_low[k];
                    plc_mb_crc_hi = plc_mb_crc_high[k];
                }
            }
        }
        plc_mb_quiet = 0;
    }
    if (PLC_MB_TI) {
        PLC_MB_TI = 0;
        if (++plc_mb_pos < plc_mb_len) {
            PLC_MB_SEND(plc_mb_buf[plc_mb_pos]);
            return;
        }
        PLC_MB_LET_GO();
        plc_mb_state = PLC_MB_IDLE;
        plc_mb_quiet = PLC_MB_END_TICKS;
    }
}

/* Whether a complete frame waits. */
#define PLC_MB_COMPLETE() (plc_mb_state == PLC_MB_IN && plc_mb_quiet >= PLC_MB_END_TICKS)

/* A complete frame: taken from the interrupt's hands (a character may
 * come between the look at the end of the scan and here), carried out,
 * and the reply started.  One this slave must not carry out (too short,
 * another slave's, a wrong CRC) is let go while the interrupt waits: the
 * next frame may begin 3.5 characters after it, and none of its
 * characters may find the line busy with the one before. */
void plc_mb_serve(void)
{
    unsigned char n;
    PLC_MB_HOLD();
    n = PLC_MB_COMPLETE();
    if (n) {
        if (plc_mb_len < 4 || (plc_mb_buf[0] != PLC_MB_ADDRESS && plc_mb_buf[0] != 0) || plc_mb_crc_lo ||
            plc_mb_crc_hi) {
            plc_mb_state = PLC_MB_IDLE;
            n = 0;
        } else {
            plc_mb_state = PLC_MB_FRAME;
        }
    }
    PLC_MB_RELEASE();
    if (!n)
        return;
    n = plc_mb_answer(plc_mb_len);
    if (!n) {
        plc_mb_state = PLC_MB_IDLE;
        return;
    }
    plc_mb_len = n;
    plc_mb_pos = 0;
    plc_mb_state = PLC_MB_SENDING;
    PLC_MB_DRIVE(1);
    PLC_MB_SEND(plc_mb_buf[0]);
}
#endif
