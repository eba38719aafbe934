; MOV, ADD and CMP.
; D0 is loaded with 100, the eight inputs X0-X7 are read as one byte (K2X0)
; and added to it in D1, and D1 is compared with 110:
;   Y0 on when D1 > 110, Y1 when D1 = 110, Y2 when D1 < 110.
; Y4-Y7 show the low four bits of D1 (K1Y4).
LD   M8000           ; always on while running
MOV  K100 D0
ADD  D0 K2X0 D1
CMP  D1 K110 M0      ; M0 >, M1 =, M2 <
MOV  D1 K1Y4
LD   M0
OUT  Y0
LD   M1
OUT  Y1
LD   M2
OUT  Y2
END
