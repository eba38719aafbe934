/*
 * Interrupt programs: the I labels after FEND, each ending at IRET, with EI
 * and DI in the main program.  C51.exe writes each interrupt program as a
 * routine plc_I<n> (its rung code, ending in ret) and, in the layout, which
 * programs the program has:
 *   PLC_INT0_PROGRAM, PLC_INT1_PROGRAM   run on the falling edge of INT0 (P3.2)
 *                                        or INT1 (P3.3)
 *   PLC_TIMER<k>_PROGRAM, PLC_TIMER<k>_MS  run every PLC_TIMER<k>_MS ticks of
 *                                        the 1 ms clock (k = 0, 1, 2)
 *   PLC_..._OFF                          the bit that holds it off (M8050-
 *                                        M8058), or 0
 * and the bits plc_ei (between EI and DI), plc_busy (the main program is in
 * C code), plc_pend and one request bit per program (plc_q0 ...).
 *
 * An interrupt program never runs while the main program is in C code (an
 * applied instruction's function, the scan's bookkeeping): that code shares
 * SDCC's fixed RAM for helper arguments and reads words a byte at a time.
 * A request that comes then, or while interrupts are disabled (before EI,
 * after DI), is kept and its program runs as soon as the main program leaves
 * the C code, or at EI.  A request while its M805x bit is on is dropped.
 */
#ifdef PLC_USES_INTERRUPTS

#define PLC_REQUEST(q, off)  if (!(off)) { q = 1; plc_pend = 1; }
#define PLC_RUN(q, program)  if (q) { q = 0; program(); }

/* Runs the requested programs, one after the other, with every interrupt of
 * the same level held off, as the 8051 does inside an interrupt. */
static void plc_dispatch(void)
{
    plc_pend = 0;
#ifdef PLC_INT0_PROGRAM
    PLC_RUN(plc_q0, PLC_INT0_PROGRAM)
#endif
#ifdef PLC_INT1_PROGRAM
    PLC_RUN(plc_q1, PLC_INT1_PROGRAM)
#endif
#ifdef PLC_TIMER0_PROGRAM
    PLC_RUN(plc_q2, PLC_TIMER0_PROGRAM)
#endif
#ifdef PLC_TIMER1_PROGRAM
    PLC_RUN(plc_q3, PLC_TIMER1_PROGRAM)
#endif
#ifdef PLC_TIMER2_PROGRAM
    PLC_RUN(plc_q4, PLC_TIMER2_PROGRAM)
#endif
}

/* In an interrupt: run the request now unless the main program holds it. */
#define PLC_DISPATCH_NOW()   if (plc_ei && !plc_busy) plc_dispatch();

/* From the main program, when it leaves C code or passes EI with requests
 * waiting. */
void plc_pending(void)
{
    EA = 0;
    if (plc_ei)
        plc_dispatch();
    EA = 1;
}

#ifdef PLC_INT0_PROGRAM
void plc_int0(void) __interrupt(0)
{
    PLC_REQUEST(plc_q0, PLC_INT0_OFF)
    PLC_DISPATCH_NOW()
}
#endif
#ifdef PLC_INT1_PROGRAM
void plc_int1(void) __interrupt(2)
{
    PLC_REQUEST(plc_q1, PLC_INT1_OFF)
    PLC_DISPATCH_NOW()
}
#endif

#ifdef PLC_TIMER0_PROGRAM
/* Ticks left to each timer interrupt program's next run. */
static __data unsigned char plc_ticks_left[3];
#define PLC_COUNT_DOWN(k, q, ms, off) \
    if (!--plc_ticks_left[k]) { plc_ticks_left[k] = ms; PLC_REQUEST(q, off) }

/* From the 1 ms tick. */
void plc_timer_interrupts(void)
{
    PLC_COUNT_DOWN(0, plc_q2, PLC_TIMER0_MS, PLC_TIMER0_OFF)
#ifdef PLC_TIMER1_PROGRAM
    PLC_COUNT_DOWN(1, plc_q3, PLC_TIMER1_MS, PLC_TIMER1_OFF)
#endif
#ifdef PLC_TIMER2_PROGRAM
    PLC_COUNT_DOWN(2, plc_q4, PLC_TIMER2_MS, PLC_TIMER2_OFF)
#endif
    PLC_DISPATCH_NOW()
}
#endif

void plc_interrupts_start(void)
{
#ifdef PLC_INT0_PROGRAM
    IT0 = 1;                                    /* on the falling edge */
    EX0 = 1;
#endif
#ifdef PLC_INT1_PROGRAM
    IT1 = 1;
    EX1 = 1;
#endif
#ifdef PLC_TIMER0_PROGRAM
    plc_ticks_left[0] = PLC_TIMER0_MS;
#endif
#ifdef PLC_TIMER1_PROGRAM
    plc_ticks_left[1] = PLC_TIMER1_MS;
#endif
#ifdef PLC_TIMER2_PROGRAM
    plc_ticks_left[2] = PLC_TIMER2_MS;
#endif
}

#endif
