/* The board's FX protocol code built for the host (fx_board.c): its UART
 * interrupt run with a flag raised, and the end of the scan, as on the 8051. */
#ifndef VOREL_FUZZ_FX_BOARD_H
#define VOREL_FUZZ_FX_BOARD_H

#ifdef __cplusplus
extern "C" {
#endif

enum { FX_BOARD_BUFFER = 32 };

/* The line idle, as after the board's start. */
void fx_board_start(void);
/* A character received (PLC_FX_GARBLED for a wrong parity); one to send at once, or 0. */
unsigned char fx_board_got(unsigned char c);
/* The character on the line has gone: the next one, or 0. */
unsigned char fx_board_next(void);
/* The end of the scan: the answer's first character if a whole frame was carried out, else 0. */
unsigned char fx_board_scan_end(void);

#ifdef __cplusplus
}
#endif
#endif
