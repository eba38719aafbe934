; Edge contacts and pulse coils.
;   Y0-Y3  how many rising edges of X0 LDP saw (INC runs in each scan the contact is on)
;   Y4     toggles when X2 rises while X1 is on (ANDP: the edge of X2 alone)
;   Y5     toggles when X3 falls or X4 rises (LDF, ORP)
;   Y6     toggles on each press of X5 (PLS M0), Y7 on each release (PLF M1)
LDP  X0
INC  D0
LD   X1
ANDP X2
ALT  Y4
LDF  X3
ORP  X4
ALT  Y5
LD   X5
PLS  M0
LD   X5
PLF  M1
LD   M0
ALT  Y6
LD   M1
ALT  Y7
LD   M8000
MOV  D0 K1Y0
END
