; STMR T10 K5 M410 on X0 (0.5 s): Y0-Y3 = M410-M413: off delay, one shot
; after the drop, one shot at the rise, on and off delay.
; STMR T11 K5 M420 on X1 with M423 in series: M421 (Y4) and M422 (Y5) flash.
; TTMR D310 K1 on X2: Y6 D310 = 10 (one second as a 100 ms set value),
; Y7 D311 = 1 (the seconds while held).
        LD   X0
        STMR T10 K5 M410
        LD   X1
        ANI  M423
        STMR T11 K5 M420
        LD   X2
        TTMR D310 K1
        LD   M410
        OUT  Y0
        LD   M411
        OUT  Y1
        LD   M412
        OUT  Y2
        LD   M413
        OUT  Y3
        LD   M421
        OUT  Y4
        LD   M422
        OUT  Y5
        LD=  D310 K10
        OUT  Y6
        LD=  D311 K1
        OUT  Y7
        END
