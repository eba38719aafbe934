/* A board program for the simulator's tests, built with SDCC: a 1 ms tick
 * and a UART at 9600 baud (11.0592 MHz) that answers each 7E1 character:
 *   'X'  the pins of P1 as two hex digits
 *   'T'  the milliseconds since start as four hex digits
 *   'B'  a character with wrong parity, then 'b'
 *   any other character: itself; '?' for one whose parity is wrong. */
#include <8052.h>

static volatile unsigned int ms;

void tick(void) __interrupt(1)
{
    TH0 = 0xFC;  /* 65536 - 922: 1 ms */
    TL0 = 0x66;
    ms++;
}

static unsigned char odd(unsigned char c)
{
    unsigned char ones = 0;
    for (; c; c >>= 1) ones ^= c & 1;
    return ones;
}

static void put(unsigned char c)
{
    SBUF = c;
    while (!TI) {}
    TI = 0;
}

static void send(unsigned char c)
{
    c &= 0x7F;
    put(odd(c) ? c | 0x80 : c);
}

static void send_hex(unsigned int value, unsigned char digits)
{
    while (digits--) send("0123456789ABCDEF"[(value >> (4 * digits)) & 15]);
}

void main(void)
{
    unsigned char c;
    unsigned int now;
    TMOD = 0x21;
    TH1 = TL1 = 0xFD;
    TR1 = 1;
    SCON = 0x50;
    TH0 = 0xFC;
    TL0 = 0x66;
    TR0 = 1;
    ET0 = 1;
    EA = 1;
    for (;;) {
        if (!RI) continue;
        c = SBUF;
        RI = 0;
        if (odd(c)) { send('?'); continue; }
        switch (c & 0x7F) {
        case 'X': send_hex(P1, 2); break;
        case 'T': EA = 0; now = ms; EA = 1; send_hex(now, 4); break;
        case 'B': put('a'); send('b'); break;  /* 'a' has three ones: odd */
        default: send(c);
        }
    }
}
