; Pulse forms, toggles and a timer's value in compare contacts.
;   Y0-Y3  D0 shown on K1Y0: INCP on each press of X0, DECP on each press of X1
;   Y4     ALTP: toggles on each press of X2
;   Y5     ALT driven by PLS M0 of X3: toggles once per press
;   Y6     X4 drives T0 K10; on from its value 3 (LD>= T0 K3)
;   Y7     X4 and T0 below 6 (AND< T0 K6)
LD   X0
INCP D0
LD   X1
DECP D0
LD   M8000
MOV  D0 K1Y0
LD   X2
ALTP Y4
LD   X3
PLS  M0
LD   M0
ALT  Y5
LD   X4
OUT  T0 K10
LD>= T0 K3
OUT  Y6
LD   X4
AND< T0 K6
OUT  Y7
END
