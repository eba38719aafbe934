; Clearing devices, compare contacts of the OR form, and M8034.
;   Y0  T0 K3 on X0                 Y1  C0 K2 counts X1
;   Y2  S10, Y3  S11, both set by X3
;   Y4  D0 (INCP on each press of X1) is 0 or 3 (LD=, OR=)
;   X2: ZRST T0 T1, ZRST C0 C1, ZRST S10 S11, RST D0
;   X7: M8034 holds every output off; the program goes on underneath
LD   X0
OUT  T0 K3
LD   X1
OUT  C0 K2
LD   X1
INCP D0
LD   X3
SET  S10
LD   X3
SET  S11
LD   X2
ZRST T0 T1
ZRST C0 C1
ZRST S10 S11
RST  D0
LD   X7
OUT  M8034
LD   T0
OUT  Y0
LD   C0
OUT  Y1
LD   S10
OUT  Y2
LD   S11
OUT  Y3
LD=  D0 K0
OR=  D0 K3
OUT  Y4
END
