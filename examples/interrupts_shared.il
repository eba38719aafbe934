; An interrupt program and the main program both divide:
; SDCC keeps the arguments of its division in fixed RAM.  The main program
; divides all the time, a timer interrupt program every 10 ms with other
; numbers; neither may spoil the other's result.
; Y0: the main program's results always right, Y1: the interrupt
; program's, Y2: the interrupt program ran more than 50 times.
        EI
        LD   M8000
        DIV  K10000 K7 D10
        LD<> D10 K1428
        OR<> D11 K4
        SET  M0
        LDI  M0
        OUT  Y0
        LDI  M1
        OUT  Y1
        LD>  D30 K50
        OUT  Y2
        FEND
I610
        LD   M8000
        DIV  K9999 K13 D20
        INC  D30
        LD<> D20 K769
        OR<> D21 K2
        SET  M1
        IRET
        END
