; Interrupt programs.  The board of this test (tests/runtime/ladder_sim.py)
; wires X0 to INT0 (P3.2) through an inverting input, so the pin falls when
; X0 turns on, and X1 to INT1 (P3.3) directly, so the pin falls when X1
; turns off.
; I001 counts X0 turning on in D0, I100 counts X1 turning off in D1, I610
; counts 10 ms periods in D2.
; X2 on (M8050) drops X0's interrupts.  X3 on jumps over EI: interrupts stay
; disabled, and a request waits for the next EI.
; Y0-Y3: D0, Y4-Y6: D1, Y7: X1 (read from its interrupt pin); with X5 on,
; Y0-Y7: D2.
        LD   X3
        CJ   P0
        EI
P0
        LD   X2
        OUT  M8050
        LDI  X5
        MOV  D0 K1Y0
        MOV  D1 K1Y4
        LD   X1
        OUT  Y7
        LD   X5
        MOV  D2 K2Y0
        DI
        FEND
I001
        LD   M8000
        INC  D0
        IRET
I100
        LD   M8000
        INC  D1
        IRET
I610
        LD   M8000
        INC  D2
        IRET
        END
