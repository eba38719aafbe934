; Timers that a jump or a master control leaves undriven.
;   Y0  T2 K5 on M8000, jumped over by CJ P0 while X0 is on: it stops and keeps its value
;   Y2  T3 K5 inside MC N0 (X2): MC off resets it
;   Y3  T251 K5 (keeps its value) inside the same MC: MC off only stops it
LD   X0
CJ   P0
LD   M8000
OUT  T2 K5
P0
LD   X2
MC   N0 M10
LD   M8000
OUT  T3 K5
LD   M8000
OUT  T251 K5
MCR  N0
LD   T2
OUT  Y0
LD   T3
OUT  Y2
LD   T251
OUT  Y3
END
