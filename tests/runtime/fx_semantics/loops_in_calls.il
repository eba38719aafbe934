; FOR/NEXT nest five levels counted through CALL: a loop inside a subroutine
; keeps a count of its own when the subroutine is called inside a loop.
;   Y0     D20 = 3 x 4 = 12: FOR K3 around CALL P11, whose FOR K4 counts D20
;   Y1     D30 = 2^5 = 32: two loops around CALL P12, its loop around CALL P13,
;          and two loops in P13, five levels in all
;   Y4-Y7  D20 itself
LD   M8000
MOV  K0 D20
MOV  K0 D30
FOR  K3
LD   M8000
CALL P11
NEXT
FOR  K2
FOR  K2
LD   M8000
CALL P12
NEXT
NEXT
LD   M8000
MOV  D20 K1Y4
LD=  D20 K12
OUT  Y0
LD=  D30 K32
OUT  Y1
FEND
P11
FOR  K4
LD   M8000
INC  D20
NEXT
SRET
P12
FOR  K2
LD   M8000
CALL P13
NEXT
SRET
P13
FOR  K2
FOR  K2
LD   M8000
INC  D30
NEXT
NEXT
SRET
END
