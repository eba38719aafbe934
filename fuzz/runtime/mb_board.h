/* The board's Modbus RTU line code built for the host (mb_board.c): its
 * UART interrupt run with a flag raised, the 1 ms tick and the end of the
 * scan, as on the 8051. */
#ifndef VOREL_FUZZ_MB_BOARD_H
#define VOREL_FUZZ_MB_BOARD_H

#ifdef __cplusplus
extern "C" {
#endif

enum { MB_BOARD_BUFFER = 40, MB_BOARD_ADDRESS = 7, MB_BOARD_BAUD = 9600 };

/* The line as after the board's start. */
void mb_board_start(void);
/* A character received. */
void mb_board_got(unsigned char c);
/* The 1 ms tick. */
void mb_board_tick(void);
/* The reply's byte on the line has gone: the next one, or -1 when the reply has ended. */
int mb_board_sent(void);
/* The end of the scan: the reply's first byte if a complete frame was answered, else -1. */
int mb_board_scan_end(void);

#ifdef __cplusplus
}
#endif
#endif
