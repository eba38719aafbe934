; Branches with the result stack (MPS/MRD/MPP).
; One rung from X0 branches into three outputs:
;   Y0 = X0 AND X1,  Y1 = X0 AND X2,  Y2 = X0 AND NOT X1.
LD   X0
MPS
AND  X1
OUT  Y0
MRD
AND  X2
OUT  Y1
MPP
ANI  X1
OUT  Y2
END
