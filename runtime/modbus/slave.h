/*
 * The Modbus RTU slave on the board's serial line (PLC_SERIAL MODBUS): the
 * 8051 side of it; the line's protocol is line.h and frame.h.  The UART
 * runs in mode 3, eight data bits and a ninth that is the parity bit (or
 * the first of two stop bits with no parity).  The ninth bit received is
 * not checked: s51 does not deliver it, and a character with a wrong
 * parity bit spoils the frame's CRC anyway.
 *
 * The UART interrupt (line.h) gathers a frame and sends the reply; the
 * 1 ms tick counts the silence since the last character; the end of the
 * scan carries out a complete frame, so the program's timing
 * stays as it was.  C51.exe writes PLC_MB_ADDRESS, PLC_MB_BAUD,
 * PLC_MB_PARITY and PLC_MB_BUFFER from the board map.
 */
#ifndef PLC_MODBUS_SLAVE_H
#define PLC_MODBUS_SLAVE_H
#ifdef PLC_SERIAL_MODBUS   /* C51.exe: PLC_SERIAL MODBUS in the board map */
#include "../fx/baud.h"

#define PLC_MB_NONE 0
#define PLC_MB_ODD  1
#define PLC_MB_EVEN 2

#define PLC_MB_DIVISOR PLC_BAUD_DIVISOR(PLC_MB_BAUD)
#if !PLC_BAUD_GOOD(PLC_MB_BAUD, PLC_MB_DIVISOR)
#error "PLC_XTAL_HZ gives the serial line no PLC_MODBUS_BAUD on PLC_SERIAL_TIMER"
#endif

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

#define PLC_MB_INTERRUPT __interrupt(4)
#define PLC_MB_RI RI
#define PLC_MB_TI TI
#define PLC_MB_RECEIVED SBUF
#define PLC_MB_SEND(c) plc_mb_put(c)
#define PLC_MB_LET_GO() \
    { unsigned char k; for (k = PLC_MB_BIT_TURNS; k; k--); PLC_MB_DRIVE(0); }
#define PLC_MB_HOLD() (ES = 0)
#define PLC_MB_RELEASE() (ES = 1)
#include "line.h"

static void plc_mb_start(void)
{
    PLC_MB_DRIVE(0);
    PLC_BAUD_START(PLC_MB_DIVISOR);
    SCON = 0xD0;                      /* mode 3: 9 bits, receiver on */
    ES = 1;
}

#define PLC_SERIAL_START() plc_mb_start()
#define PLC_SERIAL_TICK() PLC_MB_TICK()
/* Without a frame it costs two compares. */
#define PLC_SERIAL_END() \
    if (PLC_MB_COMPLETE()) { PLC_ENTER_C(); plc_mb_serve(); PLC_LEAVE_C(); }
#endif
#endif
