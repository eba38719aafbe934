/*
 * What the applied-instruction groups in this folder share.  Each group
 * file defines its instructions' macros (on the operand forms of PLC_S1.H)
 * and, behind PLC_USES_<NAME>, the functions they call: an instruction a
 * program does not use adds nothing to its image.  The functions are
 * reentrant: their locals live on the stack for the call only, where SDCC
 * would otherwise keep them in direct RAM for good, and an 8052 has 128
 * bytes of that.
 */
#ifndef PLC_FX_COMMON_H
#define PLC_FX_COMMON_H

/* The flags of the arithmetic: M8020 zero, M8021 borrow, M8022 carry. */
#ifdef PLC_USES_FLAGS
#define PLC_ZERO(x)   (plc_M8020 = (x))
#define PLC_BORROW(x) (plc_M8021 = (x))
#define PLC_CARRY(x)  (plc_M8022 = (x))
#define PLC_CARRY_IN  plc_M8022
#else
#define PLC_ZERO(x)
#define PLC_BORROW(x)
#define PLC_CARRY(x)
#define PLC_CARRY_IN  0
#endif

/* The bits of an operand as one value: a word unsigned, a digit group or a
 * run of bits whole (DECO, ENCO, ABSD, the three result bits of TCMP). */
#define PLC_GETBITS(x)         PLC_GETBITS_ x
#define PLC_GETBITS_(kind, i)  PLC_GETBITS_##kind(i)
#define PLC_GETBITS_K(v)       ((long)(v))
#define PLC_GETBITS_W(i)       ((long)(unsigned int)PLC_GET16_W(i))
#define PLC_GETBITS_L(i)       PLC_GET32_W(i)
#define PLC_GETBITS_G(g)       PLC_GET32_G(g)

/* A run of words that an operand starts (BMOV, WSFR, MEAN ...). */
#define PLC_RUN(x)    (&PLC_GET16(x))

typedef PLC_WORDS_IN int *plc_run;
typedef PLC_WORDS_IN long *plc_run32;

/* A run of more than 32 bits (DECO to 256 bits, ABSD to 64 outputs ...) is
 * the form PLC_R(r): its chunks of 32 bits from the first, chunk k read by
 * plc_rg<r>[k]() and written by plc_rp<r>[k](v), the digit-group functions
 * C51.exe writes for it.  Runs of up to 32 bits stay one group, PLC_G.
 * A block of digit groups (BMOV K1M0 K1Y0 K2) is such a table too, a group
 * an item, and PLC_R<r>_AT says where it starts.  C51.exe defines
 * PLC_USES_CHUNKS when a program has either, and only then is their code in. */
#define PLC_R(r)      (R, r)
typedef long (*plc_chunk_get)(void);
typedef void (*plc_chunk_put)(long);
typedef plc_chunk_get const __code *plc_chunks_in;
typedef plc_chunk_put const __code *plc_chunks_out;

/* An instruction whose operand x may be a run: PLC_BY_KIND(PREFIX_, x, ...)
 * is PREFIX_W(i, ...), PREFIX_G(g, ...) or PREFIX_R(r, ...) by x's form. */
#define PLC_BY_KIND(prefix, x, ...)          PLC_BY_KIND_(prefix, PLC_FORM_PARTS x, __VA_ARGS__)
#define PLC_FORM_PARTS(kind, i)              kind, i
#define PLC_BY_KIND_(...)                    PLC_BY_KIND__(__VA_ARGS__)
#define PLC_BY_KIND__(prefix, kind, i, ...)  prefix##kind(i, __VA_ARGS__)

#if defined(PLC_USES_CHUNKS) && (defined(PLC_USES_DECO) || defined(PLC_USES_INCD))
/* Bit `on` of a run of `chunks` chunks on, all the others off (none: on < 0). */
static void plc_one_of(plc_chunks_out put, unsigned char chunks, int on) __reentrant
{
    unsigned char k;
    for (k = 0; k < chunks; k++)
        put[k](on >= 0 && (on >> 5) == k ? 1L << (on & 31) : 0L);
}
#endif

#endif
