; Timers, counters, compare contacts and edges inside stack branches and blocks.
;   X0 MPS: AND X1 drives T0 K3 (Y0), MRD AND X2 counts C0 K2 (Y1), MPP AND X3 drives Y2
;   Y3  (X4 + C0 > 0)(X5 + C0 = 2)        compare contacts in blocks joined by ANB
;   Y4  X4 /X5 + (C0 = 1) X6              a compare contact opening a block joined by ORB
;   Y5  X6 and C0 > 1, Y6 X6 /X7          a compare contact in an MPS branch
;   Y7  toggles (ALT) when X4 is on and X7 rises or X6 falls: LDP, ORF in a block
LD   X0
MPS
AND  X1
OUT  T0 K3
MRD
AND  X2
OUT  C0 K2
MPP
AND  X3
OUT  Y2
LD   T0
OUT  Y0
LD   C0
OUT  Y1
LD   X4
OR>  C0 K0
LD   X5
OR=  C0 K2
ANB
OUT  Y3
LD   X4
ANI  X5
LD=  C0 K1
AND  X6
ORB
OUT  Y4
LD   X6
MPS
AND> C0 K1
OUT  Y5
MPP
ANI  X7
OUT  Y6
LD   X4
LDP  X7
ORF  X6
ANB
ALT  Y7
END
