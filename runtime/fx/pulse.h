/*
 * PWM, PLSY and SPD on the 8051's own timers.  Timer 0 stays the 1 ms tick;
 * the board map gives PWM and PLSY a timer each (1, or 2 on an 8052) and
 * the Y whose pin they drive, and SPD the counter (1: pin T1, P3.5; 2: pin
 * T2, P1.0) whose input stands for its X.  C51.exe checks the program
 * against the board map and writes PLC_PWM_PIN / PLC_PLSY_PIN (the pin's bit
 * address) and PLC_PWM_ON / PLC_PLSY_ON (the pin's level when the output is
 * on); the pin is then the instruction's alone.
 */

/* PLC_ON_TIMER(PLC_TIMER_RUN_, PLC_PWM_TIMER) is PLC_TIMER_RUN_1 on timer 1. */
#define PLC_ON_TIMER(m, t)  PLC_ON_TIMER_(m, t)
#define PLC_ON_TIMER_(m, t) m##t

/* ---- a pulse channel: one timer times the on and off phases of a pin ---- */
#if defined(PLC_USES_PWM) || defined(PLC_USES_PLSY) || defined(PLC_USES_DPLSY)
#define PLC_CYCLES_PER_S    (PLC_XTAL_HZ / PLC_CYCLE_CLOCKS)
/* The shortest phase: the timer interrupt takes 163 cycles (s51, 12T), so
 * at the shortest it leaves the scan about 60% of the time. */
#define PLC_PULSE_MIN_PHASE 400UL
/* A phase longer than the 16-bit timer reaches is timed in steps of 32768
 * cycles and two halves of the rest: a short last step would be over before
 * the interrupt reloads the timer, which would then run a whole round more. */
#define PLC_PULSE_STEP      0x8000U
#define PLC_PULSE_NEXT(left) \
    ((left) > 2UL * PLC_PULSE_STEP ? PLC_PULSE_STEP \
     : (left) > PLC_PULSE_STEP ? (unsigned int)((left) / 2) : (unsigned int)(left))
/* Cycles the timer counts while the interrupt adds the next step to it. */
#define PLC_PULSE_LOST      2U

#define PLC_VECTOR_OF(t)    PLC_VECTOR_##t
#define PLC_VECTOR(t)       PLC_VECTOR_OF(t)
#define PLC_VECTOR_1        3
#define PLC_VECTOR_2        5
/* Timer 1: 16-bit (mode 1), 1T on 1T chips; timer 2: 16-bit, reloading 0. */
/* High priority: the tick's interrupt does not delay the edges. */
#define PLC_TIMER_SETUP_1() (TMOD = (TMOD & 0x0F) | 0x10, PLC_TIMER1_1T(), PT1 = 1)
#define PLC_TIMER_SETUP_2() (T2CON = 0, RCAP2L = RCAP2H = 0, PT2 = 1)
#if PLC_CYCLE_CLOCKS == 1
#define PLC_TIMER1_1T()     (PLC_AUXR |= 0x40)
#else
#define PLC_TIMER1_1T()     ((void)0)
#endif
#define PLC_TIMER_RUN_1(on) (ET1 = TR1 = (on))
#define PLC_TIMER_RUN_2(on) (ET2 = TR2 = (on))
#define PLC_TIMER_LOAD_1(c) (TL1 = (unsigned char)(c), TH1 = (unsigned char)((c) >> 8))
#define PLC_TIMER_LOAD_2(c) (TL2 = (unsigned char)(c), TH2 = (unsigned char)((c) >> 8))
#define PLC_TIMER_ACK_1()   ((void)0)   /* TF1 clears itself */
#define PLC_TIMER_ACK_2()   (TF2 = 0)
/* Adds the next step to the count the timer made since it overflowed, so
 * that the latency of the interrupt does not add up. */
#define PLC_TIMER_ADD(t, var) \
    __asm__("mov a,_TL" #t "\n\tadd a,_" #var "\n\tmov _TL" #t ",a\n\tmov a,_TH" #t \
            "\n\taddc a,(_" #var "+1)\n\tmov _TH" #t ",a")
#define PLC_TIMER_RUNNING_1() TR1
#define PLC_TIMER_RUNNING_2() TR2
#define PLC_TIMER_ADDING(t, var) PLC_TIMER_ADD(t, var)

typedef struct {
    unsigned long on, off;     /* cycles of each phase */
    unsigned long left;        /* cycles of this phase still to time */
    unsigned long pulses;      /* pulses still to give; 0: no end */
    unsigned char high;        /* in the on phase */
    volatile unsigned char done;
    volatile unsigned int given;  /* pulses ended since the scan took them */
} plc_pulse_t;

/* Channel `name` on timer t drives `pin` (on at level ON): its interrupt,
 * and name_start() / name_stop() / name_set(on, off) for the scan. */
#define PLC_PULSE_CHANNEL(name, t, pin, ON) \
    __data plc_pulse_t name; \
    __data unsigned int name##_step; \
    void name##_isr(void) __interrupt(PLC_VECTOR(t)) \
    { \
        PLC_ON_TIMER(PLC_TIMER_ACK_, t)(); \
        if (name.left == 0) { \
            if (name.high) { \
                pin = !(ON); \
                name.high = 0; \
                name.left = name.off; \
                name.given++; \
                if (name.pulses && --name.pulses == 0) { \
                    PLC_ON_TIMER(PLC_TIMER_RUN_, t)(0); \
                    name.done = 1; \
                    return; \
                } \
            } else { \
                pin = (ON); \
                name.high = 1; \
                name.left = name.on; \
            } \
        } \
        name##_step = PLC_PULSE_NEXT(name.left); \
        name.left -= name##_step; \
        name##_step = PLC_PULSE_LOST - name##_step; \
        PLC_TIMER_ADDING(t, name##_step); \
    } \
    static void name##_stop(void) \
    { \
        PLC_ON_TIMER(PLC_TIMER_RUN_, t)(0); \
        pin = !(ON); \
        name.high = 0; \
    } \
    /* The on phase begins now; pulses 0 gives them without end. */ \
    static void name##_start(unsigned long pulses) \
    { \
        PLC_ON_TIMER(PLC_TIMER_SETUP_, t)(); \
        name.pulses = pulses; \
        name.done = 0; \
        name.high = 1; \
        name.left = name.on; \
        name##_step = PLC_PULSE_NEXT(name.left); \
        name.left -= name##_step; \
        PLC_ON_TIMER(PLC_TIMER_LOAD_, t)(0 - name##_step); \
        pin = (ON); \
        PLC_ON_TIMER(PLC_TIMER_RUN_, t)(1); \
    } \
    /* New phases, from the next phase on. */ \
    static void name##_set(unsigned long on, unsigned long off) \
    { \
        EA = 0; \
        name.on = on; \
        name.off = off; \
        EA = 1; \
    } \
    static unsigned char name##_running(void) \
    { \
        return PLC_ON_TIMER(PLC_TIMER_RUNNING_, t)(); \
    }
#endif

/* ---- PWM: on for width ms in every period ms -------------------------------
 * Runs while the rung is on; off when it drops.  A width above the period
 * (or a period below 1, a width below 0) is an operation error: the output
 * stays off.  A width of 0 keeps it off, a width of the period on. */
#define _PWM(width, period)  plc_pwm(PLC_GET16(width), PLC_GET16(period));
#ifdef PLC_USES_PWM
__sbit __at(PLC_PWM_PIN) plc_pwm_pin;
PLC_PULSE_CHANNEL(plc_pwm_ch, PLC_PWM_TIMER, plc_pwm_pin, PLC_PWM_ON)
__data int plc_pwm_width = -1, plc_pwm_period;   /* width -1: off */

/* ms -> machine cycles, exact for crystals that are not a multiple of 1 kHz. */
static unsigned long plc_ms_cycles(unsigned int ms)
{
    return ms * (PLC_CYCLES_PER_S / 1000UL) + ms * (PLC_CYCLES_PER_S % 1000UL) / 1000UL;
}

static void plc_pwm(int width, int period)
{
    unsigned long on;
    unsigned char run = plc_en;
    if (run && (width < 0 || period < 1 || width > period)) {
        PLC_OPERATION_ERROR();
        run = 0;
    }
    if (!run) {
        if (plc_pwm_width >= 0)
            plc_pwm_ch_stop();
        plc_pwm_width = -1;
        return;
    }
    if (width == plc_pwm_width && period == plc_pwm_period)
        return;
    plc_pwm_width = width;
    plc_pwm_period = period;
    if (width == 0 || width == period) {
        plc_pwm_ch_stop();
        plc_pwm_pin = width ? PLC_PWM_ON : !PLC_PWM_ON;
        return;
    }
    on = plc_ms_cycles(width);
    plc_pwm_ch_set(on, plc_ms_cycles(period) - on);
    if (!plc_pwm_ch_running())
        plc_pwm_ch_start(0);
}
#endif

/* ---- PLSY: pulses at f Hz, half on, half off --------------------------------
 * n pulses (0: without end; DPLSY 32-bit), then M8029 until the rung drops.
 * The rung dropping stops the output; on again, it starts anew.  A new f
 * counts from the next phase; a new n from the next start.  f above what
 * the timer's interrupt can keep up with at the crystal (PLC_PLSY_MAX_HZ), f
 * below 1 or n below 0 is an operation error: no pulses, or while they run,
 * the frequency stays.  The pulses given
 * add up in D8140/D8141 (Y0) or D8142/D8143 (Y1) where the program names
 * them; M8145 (Y0) or M8146 (Y1) on stops the output. */
#define _PLSY(f, n)          plc_plsy(PLC_GET16(f), PLC_GET16(n));
#define _DPLSY(f, n)         plc_plsy(PLC_GET32(f), PLC_GET32(n));
#if defined(PLC_USES_PLSY) || defined(PLC_USES_DPLSY)
#define PLC_PLSY_MAX_HZ      (PLC_CYCLES_PER_S / (2 * PLC_PULSE_MIN_PHASE))
#if PLC_PLSY_Y == 0 && defined(PLC_D8140)
#define PLC_PLSY_TOTAL       PLC_D8140
#elif PLC_PLSY_Y == 1 && defined(PLC_D8142)
#define PLC_PLSY_TOTAL       PLC_D8142
#endif
#if PLC_PLSY_Y == 0 && defined(PLC_USES_M8145)
#define PLC_PLSY_STOPPED     plc_M8145
#elif PLC_PLSY_Y == 1 && defined(PLC_USES_M8146)
#define PLC_PLSY_STOPPED     plc_M8146
#endif
__sbit __at(PLC_PLSY_PIN) plc_plsy_pin;
PLC_PULSE_CHANNEL(plc_plsy_ch, PLC_PLSY_TIMER, plc_plsy_pin, PLC_PLSY_ON)
__data long plc_plsy_f;         /* frequency of the running output, 0 none */

/* The pulses ended since the last look, into the total. */
static void plc_plsy_tally(void)
{
    unsigned int given;
    EA = 0;
    given = plc_plsy_ch.given;
    plc_plsy_ch.given = 0;
    EA = 1;
#ifdef PLC_PLSY_TOTAL
    *(PLC_WORDS_IN long *)&PLC_PLSY_TOTAL += given;
#else
    (void)given;
#endif
}

/* A frequency the timer makes and a count; else an operation error. */
static unsigned char plc_plsy_valid(long f, long n)
{
    if (f >= 1 && f <= (long)PLC_PLSY_MAX_HZ && n >= 0)
        return 1;
    PLC_OPERATION_ERROR();
    return 0;
}

static void plc_plsy_period(long f)
{
    unsigned long period = PLC_CYCLES_PER_S / (unsigned long)f;
    plc_plsy_ch_set(period / 2, period - period / 2);
    plc_plsy_f = f;
}

static void plc_plsy(long f, long n)
{
    unsigned char run = plc_en;
#ifdef PLC_PLSY_STOPPED
    if (PLC_PLSY_STOPPED)
        run = 0;
#endif
    plc_plsy_tally();
    if (run && !plc_plsy_f && !plc_plsy_ch.done && !plc_plsy_valid(f, n))
        run = 0;
    if (!run) {
        if (plc_plsy_f)
            plc_plsy_ch_stop();
        plc_plsy_ch.done = 0;
        plc_plsy_f = 0;
    } else if (!plc_plsy_f) {
        if (!plc_plsy_ch.done) {
            plc_plsy_period(f);
            plc_plsy_ch_start(n);
        }
    } else if (plc_plsy_ch.done) {
        plc_plsy_f = 0;
    } else if (f != plc_plsy_f && plc_plsy_valid(f, 0)) {
        plc_plsy_period(f);   /* an invalid one keeps the frequency running */
    }
#ifdef PLC_USES_M8029
    plc_M8029 = plc_plsy_ch.done;
#endif
}
#endif

/* ---- SPD: pulses on the counter input in each window of ms ------------------
 * D the count of the last whole window, D+1 the count so far, D+2 the ms
 * left.  The counter counts falling edges in hardware; a window closes at
 * the first scan after its time.  The rung dropping stops the measuring
 * (D keeps its value, D+1 and D+2 go to 0); a window below 1 ms is an
 * operation error. */
#define _SPD(window, d)      plc_spd(PLC_GET16(window), &PLC_GET16(d));
#ifdef PLC_USES_SPD
#define PLC_COUNTER_START_1() (TMOD = (TMOD & 0x0F) | 0x50, TR1 = 1)   /* counter, 16-bit */
#define PLC_COUNTER_START_2() (T2CON = 0, RCAP2L = RCAP2H = 0, C_T2 = 1, TR2 = 1)
#define PLC_COUNTER_STOP_1()  (TR1 = 0)
#define PLC_COUNTER_STOP_2()  (TR2 = 0)
#define PLC_COUNTER_HIGH_1    TH1
#define PLC_COUNTER_HIGH_2    TH2
#define PLC_COUNTER_LOW_1     TL1
#define PLC_COUNTER_LOW_2     TL2
#define PLC_SPD_HIGH          PLC_ON_TIMER(PLC_COUNTER_HIGH_, PLC_SPD_COUNTER)
#define PLC_SPD_LOW           PLC_ON_TIMER(PLC_COUNTER_LOW_, PLC_SPD_COUNTER)
__data unsigned int plc_spd_base, plc_spd_since;   /* count and ms at the window's start */
__data unsigned char plc_spd_on;

/* The counter, read so that a carry between its halves does not tear it. */
static unsigned int plc_spd_count(void)
{
    unsigned char high, low;
    do {
        high = PLC_SPD_HIGH;
        low = PLC_SPD_LOW;
    } while (high != PLC_SPD_HIGH);
    return (unsigned int)high << 8 | low;
}

static void plc_spd(int window, PLC_WORDS_IN int *d)
{
    unsigned int count, passed;
    unsigned char run = plc_en;
    if (run && window < 1) {
        PLC_OPERATION_ERROR();
        run = 0;
    }
    if (!run) {
        PLC_ON_TIMER(PLC_COUNTER_STOP_, PLC_SPD_COUNTER)();
        plc_spd_on = 0;
        d[1] = d[2] = 0;
        return;
    }
    if (!plc_spd_on) {
        PLC_ON_TIMER(PLC_COUNTER_START_, PLC_SPD_COUNTER)();
        plc_spd_on = 1;
        plc_spd_base = plc_spd_count();
        plc_spd_since = plc_last_ms;
    }
    count = plc_spd_count();
    passed = plc_last_ms - plc_spd_since;
    if (passed >= (unsigned int)window) {
        d[0] = (int)(count - plc_spd_base);
        plc_spd_base = count;
        plc_spd_since = plc_last_ms;
        passed = 0;
    }
    d[1] = (int)(count - plc_spd_base);
    d[2] = window - (int)passed;
}
#endif
