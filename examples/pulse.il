; PWM and PLSY on their timers, as the board map of runtime/PLC_S1.H gives
; them: PWM on Y0 (timer 2), PLSY on Y1 (timer 1).
; X1 on: PWM D20 ms on in every D21 ms on Y0: 3 in 10, or with X4 426 in
;    1000, longer than the 16-bit timer reaches in one go, timed in steps
;    (at 12 MHz 13 x 32768 cycles and 16 more); off with X1.
; X2 on: PLSY 20 pulses at D10 Hz on Y1: 500 Hz, or 5000 Hz with X3, more
;    than the timer makes at 11.0592 MHz: an operation error (Y4, M8067).
;    Y2 shows M8029 (all given); Y3 on once D8142/D8143 (pulses given on
;    Y1) reach 40, after two runs.  X5 sets M8146, which stops Y1's pulses.
        LD   X4
        MOV  K426 D20
        MOV  K1000 D21
        LDI  X4
        MOV  K3 D20
        MOV  K10 D21
        LD   X1
        PWM  D20 D21 Y0
        LD   X3
        MOV  K5000 D10
        LDI  X3
        MOV  K500 D10
        LD   X2
        PLSY D10 K20 Y1
        LD   M8029
        OUT  Y2
        LDD= D8142 K40
        OUT  Y3
        LD   M8067
        OUT  Y4
        LD   X5
        OUT  M8146
        END
