; ROTC D320 K10 K2 M430 run by X3: ten positions, slow within two.  X0 is
; the A phase (M430), X1 the B phase (M431), X2 the zero point (M432).
; Window 5 calls item 2; X4 calls item 8 instead.
; Y0-Y4 forward fast, forward slow, stop, reverse slow, reverse fast;
; Y5 the position D320 is 3.
        LD   M8002
        MOV  K5 D321
        MOV  K2 D322
        LD   X4
        MOV  K8 D322
        LD   X0
        OUT  M430
        LD   X1
        OUT  M431
        LD   X2
        OUT  M432
        LD   X3
        ROTC D320 K10 K2 M430
        LD   M433
        OUT  Y0
        LD   M434
        OUT  Y1
        LD   M435
        OUT  Y2
        LD   M436
        OUT  Y3
        LD   M437
        OUT  Y4
        LD=  D320 K3
        OUT  Y5
        END
