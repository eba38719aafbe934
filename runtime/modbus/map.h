/*
 * Where the Modbus addresses lie: coils and discrete inputs at the FX force
 * addresses (as FX-compatible boards expose them, so panel projects carry
 * over), registers one after the other from 0, each found at the FX byte
 * address of its word.  X and Y are counted
 * in octal as FX numbers them: X17 is discrete input 1024 + 15.  The README
 * (runtime/README.md) shows this table; keep the two alike.
 *
 * Portable C.
 */
#ifndef PLC_MODBUS_MAP_H
#define PLC_MODBUS_MAP_H

/* Coils (01, 05, 15) and discrete inputs (02) alike: the address is the
 * FX force address itself.  X is only read. */
typedef struct {
    unsigned int first, last;
    unsigned char writable;
} plc_mb_bit_area;

static const plc_mb_bit_area plc_mb_bit_areas[] = {
    /* first  last   write */
    {0,       999,   1},   /* S0-S999 */
    {1024,    1279,  0},   /* X0-X377 */
    {1280,    1535,  1},   /* Y0-Y377 */
    {1536,    1791,  1},   /* T0-T255 contacts */
    {2048,    3583,  1},   /* M0-M1535 */
    {3584,    3839,  1},   /* C0-C255 contacts */
    {3840,    4095,  1},   /* M8000-M8255 */
};

/* Holding registers (03, 06, 16) and input registers (04) alike, one
 * after the other from 0: the FX byte address of the first word of each
 * area.  The values of T start at 8192, so D8192-D8255 have no register. */
typedef struct {
    unsigned int first, last, fx;
} plc_mb_register_area;

static const plc_mb_register_area plc_mb_register_areas[] = {
    /* first  last   FX */
    {0,       7999,  0x1000},   /* D0-D7999 */
    {8000,    8191,  0x0E00},   /* D8000-D8191 */
    {8192,    8447,  0x0800},   /* T0-T255 values */
    {8448,    8647,  0x0A00},   /* C0-C199 values */
    {8648,    8759,  0x0C00},   /* C200-C255 values, two registers each, low word first */
};

#define PLC_MB_BIT_AREAS      (sizeof plc_mb_bit_areas / sizeof plc_mb_bit_areas[0])
#define PLC_MB_REGISTER_AREAS (sizeof plc_mb_register_areas / sizeof plc_mb_register_areas[0])
#define PLC_MB_REGISTERS      8760   /* the last area's last + 1 */

#endif
