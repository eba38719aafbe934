/* ROR, ROL, RCR, RCL, WSFR ... SFRD against the FX semantics, the carry M8022 included. */
#include "harness.h"
#define PLC_USES_ROR
#define PLC_USES_WSFR
#define PLC_USES_SFWR
#define PLC_USES_SFRD
#include "fx/shift.h"

struct rotation {
    const char *what;
    unsigned char wide, how, n, carry_in;
    long before, after;
    unsigned char carry;
};

static const struct rotation rotations[] = {
    {"ROR 1", 0, 0, 1, 0, 0x0001, 0x8000, 1},
    {"ROR 4", 0, 0, 4, 1, 0x1234, 0x4123, 0},
    {"ROL 1", 0, PLC_ROTATE_LEFT, 1, 0, 0x8001, 0x0003, 1},
    {"ROL 16", 0, PLC_ROTATE_LEFT, 16, 1, 0x1234, 0x1234, 0},
    {"DROR 1", 1, 0, 1, 0, 0x00000001L, (long)0x80000000UL, 1},
    {"DROL 4", 1, PLC_ROTATE_LEFT, 4, 0, (long)0xF0000000UL, 0x0000000FL, 1},
    /* through the carry: a ring of 17 (33) bits */
    {"RCR 1 carry in", 0, PLC_ROTATE_CARRY, 1, 1, 0x0000, 0x8000, 0},
    {"RCR 2", 0, PLC_ROTATE_CARRY, 2, 0, 0x0001, 0x8000, 0},
    {"RCL 1 carry in", 0, PLC_ROTATE_LEFT | PLC_ROTATE_CARRY, 1, 1, 0x8000, 0x0001, 1},
    {"RCL 1 to carry", 0, PLC_ROTATE_LEFT | PLC_ROTATE_CARRY, 1, 0, 0x8000, 0x0000, 1},
    {"RCL 16 = RCR 1", 0, PLC_ROTATE_LEFT | PLC_ROTATE_CARRY, 16, 1, 0x1234, 0x891A, 0},
    {"DRCR 1", 1, PLC_ROTATE_CARRY, 1, 1, 0, (long)0x80000000UL, 0},
    {"DRCL 32", 1, PLC_ROTATE_LEFT | PLC_ROTATE_CARRY, 32, 0, 0x00000001L, 0x00000000L, 1},
    /* n above the width: operation error, nothing moves */
    {"ROR 17", 0, 0, 17, 1, 0x1234, 0x1234, 1},
};

static const int ramp[6] = {1, 2, 3, 4, 5, 6};

void main(void)
{
    unsigned char i;
    for (i = 0; i < sizeof rotations / sizeof rotations[0]; i++) {
        const struct rotation *r = &rotations[i];
        plc_M8022 = r->carry_in;
        if (r->wide)
            PLC_PUT32(PLC_W(0), plc_rotate(r->before, r->n, 32, r->how));
        else
            PLC_PUT16(PLC_W(0), plc_rotate(r->before, r->n, 16, r->how));
        check(r->what, r->wide ? PLC_GET32(PLC_W(0)) : (unsigned int)plc_w[0], r->after);
        check(r->what, plc_M8022, r->carry);
    }
    /* the macros themselves on a word and on a K4 group */
    plc_w[0] = 1; plc_M8022 = 0;
    _ROR(PLC_W(0), PLC_K(1))
    check("_ROR", plc_w[0], (int)0x8000);
    bits[0] = 0x8000; width[0] = 16; plc_M8022 = 1;
    _RCL(PLC_G(0), PLC_K(1))
    check("_RCL K4M0", bits[0], 1);
    plc_M8067 = 0;
    _DROL(PLC_W(0), PLC_K(33))
    check("DROL 33 error", plc_M8067, 1);

    /* WSFR/WSFL D20 D10 K6 K2 */
    load(10, ramp, 6); plc_w[20] = 70; plc_w[21] = 80;
    _WSFR(PLC_W(20), PLC_W(10), PLC_K(6), PLC_K(2))
    { static const int r[6] = {3, 4, 5, 6, 70, 80}; check_words("WSFR", 10, r, 6); }
    load(10, ramp, 6);
    _WSFL(PLC_W(20), PLC_W(10), PLC_K(6), PLC_K(2))
    { static const int l[6] = {70, 80, 1, 2, 3, 4}; check_words("WSFL", 10, l, 6); }

    /* SFWR D0 D30 K4: three places, then full */
    plc_w[30] = 0;
    for (i = 1; i <= 4; i++) {
        plc_w[0] = 11 * i;
        _SFWR(PLC_W(0), PLC_W(30), PLC_K(4))
    }
    { static const int q[4] = {3, 11, 22, 33}; check_words("SFWR fills", 30, q, 4); }
    check("SFWR full: carry", plc_M8022, 1);
    /* SFRD D30 D1 K4: oldest first; the top word stays; then empty */
    _SFRD(PLC_W(30), PLC_W(1), PLC_K(4))
    check("SFRD first", plc_w[1], 11);
    { static const int q[4] = {2, 22, 33, 33}; check_words("SFRD moves down", 30, q, 4); }
    check("SFRD not empty", plc_M8020, 0);
    _SFRD(PLC_W(30), PLC_W(1), PLC_K(4))
    _SFRD(PLC_W(30), PLC_W(1), PLC_K(4))
    check("SFRD last", plc_w[1], 33);
    check("SFRD empty: zero", plc_M8020, 1);
    plc_w[1] = -1;
    _SFRD(PLC_W(30), PLC_W(1), PLC_K(4))
    check("SFRD of empty keeps D", plc_w[1], -1);
    check("SFRD pointer stays 0", plc_w[30], 0);
    done();
}
