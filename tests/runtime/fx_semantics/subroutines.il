; Subroutines after FEND and a FOR/NEXT loop.
;   Y0  OUT in subroutine P10, called while X0 is on: keeps its state when no longer called
;   Y1  FOR K5 around INC D0 (D0 cleared first): 5 in every scan
;   Y2  CALLP P11 on each press of X1 counts D1; on at two presses
LD   M8000
MOV  K0 D0
FOR  K5
LD   M8000
INC  D0
NEXT
LD=  D0 K5
OUT  Y1
LD   X0
CALL P10
LD   X1
CALLP P11
LD=  D1 K2
OUT  Y2
FEND
P10
LD   M8000
OUT  Y0
SRET
P11
LD   M8000
INC  D1
SRET
END
