; ANS and ANR.
;   Y0  S900: ANS T0 K5, X0 on for 0.5 s (the time restarts when X0 drops)
;   Y1  S901: ANS T1 K3, X1 on for 0.3 s
;   a press of X2 (PLS M0, ANR) turns the lowest annunciator on off
;   X3 turns M8049 on: Y2 M8048 (an annunciator on), Y3/Y4 D8049 (the
;   lowest on) is 901/900
LD   X0
ANS  T0 K5 S900
LD   X1
ANS  T1 K3 S901
LD   X2
PLS  M0
LD   M0
ANR
LD   S900
OUT  Y0
LD   S901
OUT  Y1
LD   X3
OUT  M8049
LD   M8048
OUT  Y2
LD=  D8049 K901
OUT  Y3
LD=  D8049 K900
OUT  Y4
END
