/*
 * The FX programming-port service: what a PC tool or a panel made for an
 * FX1N reads and writes on the board's serial line, 9600 baud, 7 data
 * bits, even parity, 1 stop bit.  The 8051's 8-bit UART carries the parity
 * as bit 7: sent right, checked on receipt (a byte with the wrong one is
 * garbage, so the frame it falls in is answered NAK).
 *
 * This is the 8051's side of it (the UART's flags, parity and baud timer);
 * the protocol is link.h.  The UART interrupt only gathers a frame's
 * characters and sends the answer's; the frame is carried out at the end
 * of the scan, as FX does at END, so
 * the program's timing stays as it was.  The device tables come from
 * C51.exe (the program's layout): which FX address lives where, for the
 * devices the program uses only.
 */
#ifndef PLC_FX_SERIAL_H
#define PLC_FX_SERIAL_H
#ifdef PLC_SERIAL_FX   /* C51.exe: PLC_SERIAL FX in the board map */
#include "baud.h"

/* A crystal that gives no 9600 baud within 2 % stops the build. */
#define PLC_FX_DIVISOR PLC_BAUD_DIVISOR(9600UL)
#if !PLC_BAUD_GOOD(9600UL, PLC_FX_DIVISOR)
#error "PLC_XTAL_HZ gives the serial line no 9600 baud on PLC_SERIAL_TIMER"
#endif

static void plc_fx_put(unsigned char c)
{
    ACC = c;
    SBUF = P ? c | 0x80 : c;          /* even parity in bit 7 */
}

#define PLC_FX_INTERRUPT __interrupt(4)
#define PLC_FX_RI RI
#define PLC_FX_TI TI
/* A wrong parity: no character a frame may hold. */
#define PLC_FX_TAKE(c) { c = SBUF; ACC = c; c = P ? PLC_FX_GARBLED : c & 0x7F; }
#define PLC_FX_SEND(c) plc_fx_put(c)
#include "link.h"

static void plc_fx_start(void)
{
    PLC_BAUD_START(PLC_FX_DIVISOR);
    SCON = 0x50;                      /* mode 1: 8 bits, receiver on */
    ES = 1;
}

/* At the end of the scan, before the outputs are written: a frame that
 * came is carried out, with interrupt programs held as for C code.
 * Without one it costs a compare and a jump. */
#define PLC_SERIAL_START() plc_fx_start()
#define PLC_SERIAL_END() \
    if (plc_fx_state == PLC_FX_FRAME) { PLC_ENTER_C(); plc_fx_serve(); PLC_LEAVE_C(); }
#endif
#endif
