; Timers of every range.
;   Y0  T0 K5 (100 ms: 0.5 s) on X0
;   Y1  T200 K25 (10 ms: 0.25 s) on X0
;   Y4  T1 on X0, its set value in D0 (3: 0.3 s)
;   Y2  T246 K400 (1 ms, keeps its value: 0.4 s in all) on X1
;   Y3  T250 K5 (100 ms, keeps its value: 0.5 s in all) on X1; X2 resets T246 and T250
;   Y5  flasher of two timers, each K3: off, then on, for 0.3 s (one 100 ms tick less at most)
LD   M8002
MOV  K3 D0
LD   X0
OUT  T0 K5
LD   X0
OUT  T200 K25
LD   X0
OUT  T1 D0
LD   X1
OUT  T246 K400
LD   X1
OUT  T250 K5
LD   X2
RST  T246
LD   X2
RST  T250
LDI  T7
OUT  T6 K3
LD   T6
OUT  T7 K3
LD   T0
OUT  Y0
LD   T200
OUT  Y1
LD   T246
OUT  Y2
LD   T250
OUT  Y3
LD   T1
OUT  Y4
LD   T6
OUT  Y5
END
