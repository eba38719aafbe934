/*
 * The Modbus RTU slave on the board's serial line (PLC_SERIAL MODBUS): the
 * 8051 side of it.  The UART runs in mode 3, eight data bits and a ninth
 * that is the parity bit (or the first of two stop bits with no parity).
 * The ninth bit received is not checked: s51 does not deliver it, and a
 * character with a wrong parity bit spoils the frame's CRC anyway.
 *
 * The UART interrupt gathers a frame into plc_mb_buf and sends the reply;
 * the 1 ms tick counts the silence since the last character.  A character
 * after 3.5 character times of silence begins a frame; one after more
 * than 1.5 inside a frame spoils it, as does one past the buffer.  3.5
 * characters after the last one the frame is complete, and the end of the
 * scan carries it out (frame.h), so the program's timing stays as it was.
 * While a frame is carried out and its reply goes out what arrives is
 * dropped; the reply's end counts as a frame's end.  C51.exe writes PLC_MB_ADDRESS, PLC_MB_BAUD, PLC_MB_PARITY
 * and PLC_MB_BUFFER from the board map.
 */
#ifndef PLC_MODBUS_SLAVE_H
#define PLC_MODBUS_SLAVE_H
#ifdef PLC_SERIAL_MODBUS   /* C51.exe: PLC_SERIAL MODBUS in the board map */
#include "../fx/baud.h"
#include "../fx/devices.h"

#define PLC_MB_NONE 0
#define PLC_MB_ODD  1
#define PLC_MB_EVEN 2

#define PLC_MB_DIVISOR PLC_BAUD_DIVISOR(PLC_MB_BAUD)
#if !PLC_BAUD_GOOD(PLC_MB_BAUD, PLC_MB_DIVISOR)
#error "PLC_XTAL_HZ gives the serial line no PLC_MODBUS_BAUD on PLC_SERIAL_TIMER"
#endif

/* Silences in ticks: above 19200 baud the fixed 750 us and 1.75 ms that
 * Modbus RTU sets for fast lines, else 1.5 and 3.5 characters of 11 bits.  A
 * count of q ticks since a character means more than q - 1 ms of silence,
 * hence the 1 added. */
#if PLC_MB_BAUD > 19200
#define PLC_MB_T15_US 750UL
#define PLC_MB_T35_US 1750UL
#else
#define PLC_MB_T15_US (16500000UL / PLC_MB_BAUD)
#define PLC_MB_T35_US (38500000UL / PLC_MB_BAUD)
#endif
#define PLC_MB_GAP_TICKS ((PLC_MB_T15_US + 999) / 1000 + 1)
#define PLC_MB_END_TICKS ((PLC_MB_T35_US + 999) / 1000 + 1)

/* The 8051 sets TI as the last character's stop bit begins: the driver
 * lets go a bit later, a bit's machine cycles less the 46 from TI to the
 * wait (measured in s51), 2 cycles a turn of the wait.  Where a bit is
 * shorter than those 46 (115200 baud on a 12T chip) it lets go late. */
#define PLC_MB_BIT_CYCLES (PLC_XTAL_HZ / PLC_CYCLE_CLOCKS / PLC_MB_BAUD)
#define PLC_MB_BIT_TURNS (PLC_MB_BIT_CYCLES > 46 ? (PLC_MB_BIT_CYCLES - 46) / 2 : 0)

#ifdef PLC_RS485_DE
#define PLC_MB_DRIVE(on) (PLC_RS485_DE = (on))
#else
#define PLC_MB_DRIVE(on)
#endif

/* Where the UART stands. */
#define PLC_MB_IDLE    0   /* between frames, or in one that began unseen */
#define PLC_MB_IN      1   /* in a frame */
#define PLC_MB_SPOILT  2   /* in a frame with a gap inside or too long for the buffer */
#define PLC_MB_FRAME   3   /* a whole frame is being carried out */
#define PLC_MB_SENDING 4   /* the reply goes out */

__idata unsigned char plc_mb_buf[PLC_MB_BUFFER];
__data unsigned char plc_mb_state;
__data unsigned char plc_mb_len;     /* bytes received; bytes of the reply */
__data unsigned char plc_mb_pos;     /* the reply's byte on the line */
/* Ticks since the last character, up to 255; the line counts as quiet
 * at the start (a frame's tail then fails its CRC). */
volatile __data unsigned char plc_mb_quiet = 255;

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

static void plc_mb_put(unsigned char c)
{
#if PLC_MB_PARITY == PLC_MB_NONE
    TB8 = 1;
#else
    ACC = c;
#if PLC_MB_PARITY == PLC_MB_EVEN
    TB8 = P;
#else
    TB8 = !P;
#endif
#endif
    SBUF = c;
}

void plc_mb_uart(void) __interrupt(4)
{
    unsigned char k;
    if (RI) {
        RI = 0;
        if (plc_mb_state < PLC_MB_FRAME) {
            if (plc_mb_quiet >= PLC_MB_END_TICKS) {
                plc_mb_state = PLC_MB_IN;
                plc_mb_len = 0;
            } else if (plc_mb_quiet >= PLC_MB_GAP_TICKS && plc_mb_state == PLC_MB_IN) {
                plc_mb_state = PLC_MB_SPOILT;
            }
            if (plc_mb_state == PLC_MB_IN) {
                if (plc_mb_len == PLC_MB_BUFFER)
                    plc_mb_state = PLC_MB_SPOILT;
                else
                    plc_mb_buf[plc_mb_len++] = SBUF;
            }
        }
        plc_mb_quiet = 0;
    }
    if (TI) {
        TI = 0;
        if (++plc_mb_pos < plc_mb_len) {
            plc_mb_put(plc_mb_buf[plc_mb_pos]);
            return;
        }
        for (k = PLC_MB_BIT_TURNS; k; k--)
            ;
        PLC_MB_DRIVE(0);
        plc_mb_state = PLC_MB_IDLE;
        plc_mb_quiet = PLC_MB_END_TICKS;   /* the reply's end is a frame's end: a request may follow at once */
    }
}

static void plc_mb_start(void)
{
    PLC_MB_DRIVE(0);
    PLC_BAUD_START(PLC_MB_DIVISOR);
    SCON = 0xD0;                      /* mode 3: 9 bits, receiver on */
    ES = 1;
}

/* A complete frame: taken from the interrupt's hands (a character may
 * come between the look at the end of the scan and here), carried out,
 * and the reply started. */
void plc_mb_serve(void)
{
    unsigned char n;
    ES = 0;
    n = plc_mb_state == PLC_MB_IN && plc_mb_quiet >= PLC_MB_END_TICKS;
    if (n)
        plc_mb_state = PLC_MB_FRAME;
    ES = 1;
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
    plc_mb_put(plc_mb_buf[0]);
}

#define PLC_SERIAL_START() plc_mb_start()
#define PLC_SERIAL_TICK() \
    if (plc_mb_quiet != 255) plc_mb_quiet++;
/* Without a frame it costs two compares. */
#define PLC_SERIAL_END() \
    if (plc_mb_state == PLC_MB_IN && plc_mb_quiet >= PLC_MB_END_TICKS) { PLC_ENTER_C(); plc_mb_serve(); PLC_LEAVE_C(); }
#endif
#endif
