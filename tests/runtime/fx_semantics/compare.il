; The inputs X0-X7 as a number (K2X0) compared and moved.
;   Y0-Y3  its upper digit (MOV K1X4 K1Y0)
;   Y4 Y5 Y6  CMP K2X0 K100 M10: greater, equal, less
;   Y7  ZCP K50 K60 K2X0 M20: inside the zone 50-60 (M21)
LD   M8000
MOV  K1X4 K1Y0
CMP  K2X0 K100 M10
ZCP  K50 K60 K2X0 M20
LD   M10
OUT  Y4
LD   M11
OUT  Y5
LD   M12
OUT  Y6
LD   M21
OUT  Y7
END
