; Star-delta starter.  X0 start, X1 stop.  Y0 main contactor (holds itself),
; Y1 star for 1 s, then 0.3 s with neither, then Y2 delta; star and delta
; lock each other out.
LD   X0
OR   Y0
ANI  X1
OUT  Y0
LD   Y0
ANI  T0
ANI  Y2
OUT  Y1
LD   Y0
OUT  T0 K10
LD   T0
OUT  T1 K3
LD   T1
ANI  Y1
OUT  Y2
END
