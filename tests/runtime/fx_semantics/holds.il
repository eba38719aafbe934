; What SET/RST and MC keep.
;   Y0  SET by X0, RST by X1 written after it: with both on, RST wins
;   Y1  RST by X1, SET by X0 written after it: with both on, SET wins
;   Inside MC N0 (X2): Y2 follows X3, Y3 is SET by X3 and RST by X4, C0 counts X3
;   Y4  C0 K2; X5 resets C0
;   Y5  driven twice, by X0 and then by X1: the later OUT decides
LD   X0
OUT  Y5
LD   X0
SET  Y0
LD   X1
RST  Y0
LD   X1
RST  Y1
LD   X0
SET  Y1
LD   X2
MC   N0 M10
LD   X3
OUT  Y2
LD   X3
SET  Y3
LD   X4
RST  Y3
LD   X3
OUT  C0 K2
MCR  N0
LD   C0
OUT  Y4
LD   X5
RST  C0
LD   X1
OUT  Y5
END
