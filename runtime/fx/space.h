/*
 * The 8051's memory spaces by name, so that the serial services' protocol
 * code builds unchanged for a host (the fuzz targets), where all memory is
 * one space and the names are empty.
 */
#ifndef PLC_FX_SPACE_H
#define PLC_FX_SPACE_H
#ifdef __SDCC_mcs51
#define PLC_IDATA __idata
#define PLC_DATA  __data
#define PLC_CODE  __code
#else
#define PLC_IDATA
#define PLC_DATA
#define PLC_CODE
#endif
#endif
