; Series and parallel blocks (ANB/ORB).
;   Y0 = (X0 OR X1) AND (X2 OR X3)
;   Y1 = (X4 AND X5) OR (X6 AND X7)
LD   X0
OR   X1
LD   X2
OR   X3
ANB
OUT  Y0
LD   X4
AND  X5
LD   X6
AND  X7
ORB
OUT  Y1
END
