; Traffic light while X0 is on: red Y0 1 s, green Y2 1 s, amber Y1 0.5 s, again.
LD   X0
ANI  T2
OUT  T0 K10
LD   T0
OUT  T1 K10
LD   T1
OUT  T2 K5
LD   X0
ANI  T0
OUT  Y0
LD   T0
ANI  T1
OUT  Y2
LD   T1
OUT  Y1
END
