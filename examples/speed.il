; SPD counts the pulses on X15 (counter 1, pin T1 = P3.5, as the board
; map of runtime/PLC_S1.H gives it) in windows of 100 ms: D0 the last
; window's count, D1 the count so far, D2 the ms left.
; Y0-Y7 show D0.
        LD   M8000
        SPD  X15 K100 D0
        MOV  D0 K2Y0
        END
