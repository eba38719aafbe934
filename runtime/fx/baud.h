/*
 * The serial line's baud rate, for either serial service: timer 1 in
 * auto-reload with SMOD (a 1T chip's timer 1 at 1T), or the 8052's timer 2
 * as baud generator (PLC_SERIAL_TIMER).
 */
#ifndef PLC_FX_BAUD_H
#define PLC_FX_BAUD_H

#if PLC_SERIAL_TIMER == 2
#define PLC_BAUD_CLOCKS 32UL
#else
#define PLC_BAUD_CLOCKS (16UL * PLC_CYCLE_CLOCKS)
#endif
/* The timer's divisor nearest the rate, the rate it makes, and whether the
 * timer takes it and the rate is within 2 %. */
#define PLC_BAUD_DIVISOR(rate) ((PLC_XTAL_HZ + PLC_BAUD_CLOCKS * (rate) / 2) / (PLC_BAUD_CLOCKS * (rate)))
#define PLC_BAUD_MADE(divisor) (PLC_XTAL_HZ / (PLC_BAUD_CLOCKS * (divisor)))
#define PLC_BAUD_GOOD(rate, divisor) \
    ((divisor) >= 1 && (PLC_SERIAL_TIMER == 2 || (divisor) <= 256) && \
     PLC_BAUD_MADE(divisor) * 50 >= (rate) * 49 && PLC_BAUD_MADE(divisor) * 50 <= (rate) * 51)

#if PLC_SERIAL_TIMER == 2
#define PLC_BAUD_START(divisor) \
    T2CON = 0x30;                     /* RCLK, TCLK: timer 2 times both directions */ \
    RCAP2H = TH2 = (unsigned char)((65536UL - (divisor)) >> 8); \
    RCAP2L = TL2 = (unsigned char)(65536UL - (divisor)); \
    TR2 = 1
#elif PLC_CYCLE_CLOCKS == 1
#define PLC_BAUD_START(divisor) \
    TMOD = (TMOD & 0x0F) | 0x20;      /* timer 1: 8-bit auto-reload */ \
    TH1 = TL1 = (unsigned char)(256 - (divisor)); \
    PCON |= 0x80;                     /* SMOD: timer 1 overflows / 16 */ \
    PLC_AUXR |= 0x40;                 /* timer 1 at 1T */ \
    TR1 = 1
#else
#define PLC_BAUD_START(divisor) \
    TMOD = (TMOD & 0x0F) | 0x20;      /* timer 1: 8-bit auto-reload */ \
    TH1 = TL1 = (unsigned char)(256 - (divisor)); \
    PCON |= 0x80;                     /* SMOD: timer 1 overflows / 16 */ \
    TR1 = 1
#endif

#endif
