/* The board's FX protocol code (runtime/fx/link.h and devices.h, the
 * sources SDCC builds) compiled for the host on board_ram's program. */
#include "fx_board.h"

#include "board_ram.h"

#define PLC_SERIAL_FX
#define PLC_FX_BUFFER FX_BOARD_BUFFER
#define PLC_FX_WORDS_FROM 0x0800
#define PLC_FX_ID_AT 0x0E02                   /* D8001 */
#define PLC_FX_ID 0x62, 0x66, 0x08, 0x00      /* 26210: an FX1N; 8K steps */
#define PLC_FX_BIT_RAM (board_ram + BOARD_BITS_AT)
#define PLC_FX_SPILL_RAM (board_ram + BOARD_SPILL_AT)
#define PLC_WORDS_IN
#define PLC_WORD_COUNT 8                      /* BOARD_WORD_BYTES / 2, for #if */
#define plc_w (board_ram + BOARD_WORDS_AT)
/* The UART: its flags, the character received (parity already judged),
 * the character put on the line by the last call (0: none). */
static unsigned char ri, ti, received, sent;
#define PLC_FX_INTERRUPT
#define PLC_FX_RI ri
#define PLC_FX_TI ti
#define PLC_FX_TAKE(c) ((c) = received)
#define PLC_FX_SEND(c) (sent = (c))
#include "fx/link.h"

const plc_fx_bit_row plc_fx_bits[] = {BOARD_BIT_ROWS};
const plc_fx_word_row plc_fx_words[] = {BOARD_WORD_ROWS};
/* An FX1N's byte ranges and the E commands' stretches of X, Y, M, D8000 and D. */
const plc_fx_area plc_fx_areas[] = {
    {0x0000, 0x007C}, {0x0080, 0x00DF}, {0x0100, 0x01FF}, {0x0800, 0x0B8F}, {0x0C00, 0x0CDF}, {0x0E00, 0x4E7F},
    {0xFFFF, 0},
};
const plc_fx_move plc_fx_extended[] = {
    {0x0000, 0x00BF, 0x0100}, {0x0180, 0x019F, 0x00A0}, {0x0240, 0x025F, 0x0080}, {0x0E00, 0x0FFF, 0x0E00},
    {0x4000, 0x7E7F, 0x1000}, {0xFFFF, 0, 0},
};

void fx_board_start(void)
{
    unsigned char i;
    for (i = 0; i < PLC_FX_BUFFER; i++)
        plc_fx_buf[i] = 0;
    plc_fx_state = PLC_FX_IDLE;
    plc_fx_len = plc_fx_pos = plc_fx_sum = 0;
}

unsigned char fx_board_got(unsigned char c)
{
    received = c;
    ri = 1;
    sent = 0;
    plc_fx_uart();
    return sent;
}

unsigned char fx_board_next(void)
{
    ti = 1;
    sent = 0;
    plc_fx_uart();
    return sent;
}

/* As serial.h's end of the scan. */
unsigned char fx_board_scan_end(void)
{
    sent = 0;
    if (plc_fx_state == PLC_FX_FRAME)
        plc_fx_serve();
    return sent;
}
