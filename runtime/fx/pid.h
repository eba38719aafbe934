/*
 * PID S1 S2 S3 D: set value S1, measured value S2, parameters from S3, the
 * output D, with the FX equations (velocity form, derivative of the
 * measured value):
 *   PVnf = PVn + a (PVnf-1 - PVn)
 *   EVn  = PVnf - SV (forward action), SV - PVnf (reverse, S3+1 bit 0)
 *   Dn   = TD / (TS + KD TD) (PVnf - 2 PVnf-1 + PVnf-2)  [sign as EVn]
 *          + KD TD / (TS + KD TD) Dn-1
 *   MVn  = MVn-1 + KP {(EVn - EVn-1) + TS / TI EVn + Dn}
 * Parameters: S3 TS (ms), S3+1 action, S3+2 a (%), S3+3 KP (%), S3+4 TI
 * (x 100 ms, 0 none), S3+5 KD (%), S3+6 TD (x 10 ms, 0 none); S3+7 to S3+19
 * are the instruction's own; with S3+1 bit 5, S3+22 and S3+23 are the upper
 * and lower limit of D.  D holds the output to start from; the first run
 * after the parameters are set starts the loop without a jump.  A parameter
 * out of range is an operation error and D stays.
 */
#include "fx/common.h"

#define _PID(sv, pv, par, d) PLC_PUT16(d, plc_pid(PLC_GET16(sv), PLC_GET16(pv), PLC_RUN(par), PLC_GET16(d)));

#ifdef PLC_USES_PID
#ifndef PLC_SCAN_MS
#define PLC_SCAN_MS plc_elapsed[PLC_T1MS]
#endif
#define PLC_PID_STARTED 0x5049          /* S3+19 once the loop runs */

/* The instruction's own words: elapsed ms, then reals. */
struct plc_pid_state {
    int elapsed;
    float pv1, pv2, ev1, d1, mv;
};

int plc_pid(int sv, int pv, plc_run p, int out) __reentrant
{
    PLC_WORDS_IN struct plc_pid_state *s = (PLC_WORDS_IN struct plc_pid_state *)(p + 7);
    float ts = p[0], a = p[2] / 100.0f, kp = p[3] / 100.0f, kd = p[5] / 100.0f, td = p[6] * 10.0f;
    float pvf, ev, change, dn;
    if (p[0] < 1 || p[2] < 0 || p[2] > 99 || p[3] < 1 || p[4] < 0 || p[5] < 0 || p[5] > 100 || p[6] < 0) {
        PLC_OPERATION_ERROR();
        return out;
    }
    if (p[19] != PLC_PID_STARTED) {
        p[19] = PLC_PID_STARTED;
        s->elapsed = p[0];
        s->pv1 = s->pv2 = pv;
        s->ev1 = p[1] & 1 ? sv - (float)pv : pv - (float)sv;
        s->d1 = 0;
        s->mv = out;
    } else {
        s->elapsed += PLC_SCAN_MS;
    }
    if (s->elapsed < p[0])
        return out;
    s->elapsed -= p[0];
    pvf = pv + a * (s->pv1 - pv);
    ev = pvf - sv;
    change = pvf - 2 * s->pv1 + s->pv2;
    if (p[1] & 1) {                     /* reverse action */
        ev = -ev;
        change = -change;
    }
    dn = td > 0 ? (td * change + kd * td * s->d1) / (ts + kd * td) : 0;
    s->mv += kp * ((ev - s->ev1) + (p[4] ? ts / (p[4] * 100.0f) * ev : 0) + dn);
    if (p[1] & 0x20) {
        if (s->mv > p[22])
            s->mv = p[22];
        if (s->mv < p[23])
            s->mv = p[23];
    }
    if (s->mv > 32767.0f)
        s->mv = 32767.0f;
    if (s->mv < -32768.0f)
        s->mv = -32768.0f;
    s->pv2 = s->pv1;
    s->pv1 = pvf;
    s->ev1 = ev;
    s->d1 = dn;
    return (int)(s->mv < 0 ? s->mv - 0.5f : s->mv + 0.5f);
}
#endif
