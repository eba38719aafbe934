; The program of the monitor window's picture (docs/monitor.png): a rung
; that holds itself, started by M8002 at the first scan; branches (MPS, MRD,
; MPP) to a timer and two outputs; a block of parallel contacts (ANB) before
; an applied instruction.
LD   M8002
OR   Y0
ANI  X1
OUT  Y0
LD   Y0
MPS
ANI  T0
OUT  T0 K100
MRD
AND  X2
OUT  Y1
MPP
AND  T0
OUT  Y2
LD   X3
OR   X4
LD   M8000
OR   M1
ANB
MOV  T0 D10
END
