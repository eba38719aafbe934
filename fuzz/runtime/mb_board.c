/* The board's Modbus RTU code (runtime/modbus/line.h, frame.h, crc.h, map.h
 * and fx/devices.h, the sources SDCC builds) compiled for the host on
 * board_ram's program. */
#include "mb_board.h"

#include "board_ram.h"

#define PLC_SERIAL_MODBUS
#define PLC_MB_ADDRESS MB_BOARD_ADDRESS
#define PLC_MB_BAUD 9600UL                    /* MB_BOARD_BAUD, for #if */
#define PLC_MB_BUFFER MB_BOARD_BUFFER
#define PLC_FX_BIT_RAM (board_ram + BOARD_BITS_AT)
#define PLC_FX_SPILL_RAM (board_ram + BOARD_SPILL_AT)
#define PLC_WORDS_IN
#define PLC_WORD_COUNT 8                      /* BOARD_WORD_BYTES / 2, for #if */
#define plc_w (board_ram + BOARD_WORDS_AT)
/* The UART: its flags, the byte received, the byte put on the line by the
 * last call (-1: none). */
static unsigned char ri, ti, received;
static int sent;
#define PLC_MB_INTERRUPT
#define PLC_MB_RI ri
#define PLC_MB_TI ti
#define PLC_MB_RECEIVED received
#define PLC_MB_SEND(c) (sent = (c))
#define PLC_MB_DRIVE(on)
#define PLC_MB_LET_GO()
#define PLC_MB_HOLD()
#define PLC_MB_RELEASE()
#include "modbus/line.h"

const plc_fx_bit_row plc_fx_bits[] = {BOARD_BIT_ROWS};
const plc_fx_word_row plc_fx_words[] = {BOARD_WORD_ROWS};

void mb_board_start(void)
{
    unsigned char i;
    for (i = 0; i < PLC_MB_BUFFER; i++)
        plc_mb_buf[i] = 0;
    plc_mb_state = PLC_MB_IDLE;
    plc_mb_len = plc_mb_pos = 0;
    plc_mb_quiet = 255;
}

void mb_board_got(unsigned char c)
{
    received = c;
    ri = 1;
    plc_mb_uart();
}

void mb_board_tick(void)
{
    PLC_MB_TICK();
}

int mb_board_sent(void)
{
    ti = 1;
    sent = -1;
    plc_mb_uart();
    return sent;
}

/* As slave.h's end of the scan. */
int mb_board_scan_end(void)
{
    sent = -1;
    if (PLC_MB_COMPLETE())
        plc_mb_serve();
    return sent;
}
