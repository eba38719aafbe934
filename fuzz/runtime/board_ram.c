#include "board_ram.h"

unsigned char board_ram[BOARD_RAM_BYTES];

void board_ram_fill(unsigned char seed)
{
    unsigned i;
    for (i = 0; i < BOARD_RAM_BYTES; i++)
        board_ram[i] = BOARD_CANARY;
    for (i = 0; i < BOARD_BIT_BYTES; i++)
        board_ram[BOARD_BITS_AT + i] = (unsigned char)(seed * 7 + i * 29);
    for (i = 0; i < BOARD_SPILL_BYTES; i++)
        board_ram[BOARD_SPILL_AT + i] = (unsigned char)(seed * 13 + i * 53);
    for (i = 0; i < BOARD_WORD_BYTES; i++)
        board_ram[BOARD_WORDS_AT + i] = (unsigned char)(seed * 3 + i * 17);
}
