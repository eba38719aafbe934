; Counters.
;   Y0  C0 K3 counts X0; Y1: C0 stays at 3 after further counts
;   Y2  C1 counts X0 up to the set value in D0 (2); X1 resets C0 and C1
;   Y5  C2 K0 counts X0: K0 works as K1
;   Y3  C200 K2 counts X2, down while M8200 (X3) is on; Y4: C200 below 0; X4 resets C200
;   Y6  C201 below 0: X5 presets it to 2147483647 (DMOVP), a count of X6 wraps it around
LD   M8002
MOV  K2 D0
LD   X0
OUT  C0 K3
LD   C0
OUT  Y0
LD=  C0 K3
OUT  Y1
LD   X0
OUT  C1 D0
LD   C1
OUT  Y2
LD   X0
OUT  C2 K0
LD   C2
OUT  Y5
LD   X1
RST  C0
LD   X1
RST  C1
LD   X3
OUT  M8200
LD   X2
OUT  C200 K2
LD   X4
RST  C200
LD   C200
OUT  Y3
LDD< C200 K0
OUT  Y4
LD   X5
DMOVP K2147483647 C201
LD   X6
OUT  C201 K5
LDD< C201 K0
OUT  Y6
END
