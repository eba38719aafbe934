/* The host's stand-in for the board's RAM that the serial services reach:
 * the bit area, plc_xb's spilled bits and plc_w's word bytes of a small
 * fixed program, each fenced by canary bytes, and the device tables C51.exe
 * would write for that program.  Shared by the FX and the Modbus target. */
#ifndef VOREL_FUZZ_BOARD_RAM_H
#define VOREL_FUZZ_BOARD_RAM_H

#ifdef __cplusplus
extern "C" {
#endif

enum {
    BOARD_FENCE = 8,
    BOARD_BIT_BYTES = 16,    /* the 8051's bit-addressable bytes */
    BOARD_SPILL_BYTES = 4,   /* plc_xb */
    BOARD_WORD_BYTES = 16,   /* plc_w */
    BOARD_BITS_AT = BOARD_FENCE,
    BOARD_SPILL_AT = BOARD_BITS_AT + BOARD_BIT_BYTES + BOARD_FENCE,
    BOARD_WORDS_AT = BOARD_SPILL_AT + BOARD_SPILL_BYTES + BOARD_FENCE,
    BOARD_RAM_BYTES = BOARD_WORDS_AT + BOARD_WORD_BYTES + BOARD_FENCE,
    BOARD_CANARY = 0xA5,
    BOARD_SPILLED = 0x8000   /* a bit row's flag: its bits lie in plc_xb */
};

extern unsigned char board_ram[BOARD_RAM_BYTES];

/* The device tables C51.exe would write for a program that uses S5,
 * X0-X7, Y0-Y3, T0 (contact and value), M0-M9 (spilled to plc_xb), M20,
 * M8000, C200 and D0-D3, D8000, as initializers of devices.h's rows: bits
 * {force address, count, location from the start of the bit area or of
 * plc_xb}, word bytes {byte address, count, offset in plc_w}. */
#define BOARD_BIT_ROWS \
    {0x0005, 1, 40}, {0x0400, 8, 0}, {0x0500, 4, 8}, {0x0600, 1, 12}, \
    {0x0800 | BOARD_SPILLED, 10, 0}, {0x0814, 1, 13}, {0x0F00, 1, 14}, {0xFFFF, 0, 0}
#define BOARD_WORD_ROWS \
    {0x0800, 2, 0}, {0x0C00, 4, 2}, {0x0E00, 2, 6}, {0x1000, 8, 8}, {0xFFFF, 0, 0}

/* Canaries set, devices set to a pattern of `seed`. */
void board_ram_fill(unsigned char seed);

#ifdef __cplusplus
}
#endif
#endif
