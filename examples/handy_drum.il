; INCD: the drum steps on with the counter C0 (counting X0) against
; D300-D303 = 1 2 1 1; X1 runs it.  Y0-Y3 the step outputs M400-M403,
; Y4 M8029 at the end of a cycle (latched in M450), Y5 both counters at 0.
        LD   M8002
        MOV  K1 D300
        MOV  K2 D301
        MOV  K1 D302
        MOV  K1 D303
        LD   X0
        OUT  C0 K100
        LD   X1
        INCD D300 C0 M400 K4
        LD   M8029
        SET  M450
        LD   M400
        OUT  Y0
        LD   M401
        OUT  Y1
        LD   M402
        OUT  Y2
        LD   M403
        OUT  Y3
        LD   M450
        OUT  Y4
        LD=  C0 K0
        AND= C1 K0
        OUT  Y5
        END
