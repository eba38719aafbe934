; On-delay timers.
; While X0 is on, T0 (100 ms base) counts to K10: Y0 comes on after 1 s.
; While X1 is on, T200 (10 ms base) counts to K50: Y1 comes on after 0.5 s.
; Switching the input off resets its timer and output.
LD   X0
OUT  T0 K10      ; 10 x 100 ms
LD   T0
OUT  Y0
LD   X1
OUT  T200 K50    ; 50 x 10 ms
LD   T200
OUT  Y1
END
