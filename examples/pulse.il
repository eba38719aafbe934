; PWM and PLSY on their timers, as the board map of runtime/PLC_S1.H gives
; them: PWM on Y0 (timer 2), PLSY on Y1 (timer 1).
; X1 on: PWM 3 ms on in every 10 ms on Y0; off with X1.
; X2 on: PLSY 20 pulses at D10 Hz on Y1: 500 Hz, or 5000 Hz with X3, more
;    than the timer makes at 11.0592 MHz: an operation error (Y4, M8067).
;    Y2 shows M8029 (all given); Y3 on once D8142/D8143 (pulses given on
;    Y1) reach 40, after two runs.
        LD   X1
        PWM  K3 K10 Y0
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
        END
