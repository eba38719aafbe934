; DECO and ENCO take the bits from a bit device as a value.
;   X7 off: DECO X0 Y0 K3, the Y numbered by X2 X1 X0 on, the others off
;   X7 on:  Y0-Y3 = D0 = DECO X0 D0 K2 (the bit numbered by X1 X0),
;           Y4-Y7 = D1 = ENCO X3 D1 K2 (the highest of X3-X6 on)
LDI  X7
DECO X0 Y0 K3
LD   X7
DECO X0 D0 K2
ENCO X3 D1 K2
MOV  D0 K1Y0
MOV  D1 K1Y4
END
