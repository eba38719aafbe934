; Bit logic of the basic instructions, each output one rung.
;   Y0  X0 X1                 MPS, AND, OUT
;   Y1  X0 (X2 + X3)          MRD, then a block joined by ANB
;   Y2  not (X0 /X1)          MPP, ANI, INV
;   Y3  (X0 X1 + X2 X3)(X4 + /X0)   ORB, then ANB with a block that has ORI
;   Y4  X5 X6                 inside MC N0 (X5)
;   Y5  X5 X7                 inside MC N1 (X7) nested in MC N0
;   Y6  /X5 /X7               after MCR N0, which closes N1 as well
;   Y7  not (X0 X1) + X2      INV in the middle of a rung
LD   X0
MPS
AND  X1
OUT  Y0
MRD
LD   X2
OR   X3
ANB
OUT  Y1
MPP
ANI  X1
INV
OUT  Y2
LD   X0
AND  X1
LD   X2
AND  X3
ORB
LD   X4
ORI  X0
ANB
OUT  Y3
LD   X5
MC   N0 M100
LD   X6
OUT  Y4
LD   X7
MC   N1 M101
LD   M8000
OUT  Y5
MCR  N0
LDI  X5
ANI  X7
OUT  Y6
LD   X0
AND  X1
INV
OR   X2
OUT  Y7
END
