; Counter on a 7-segment display: each press of X0 counts C0; at ten it
; starts again from 0.  SEGD shows the count's digit on Y0-Y6 (a-g).
LD   X0
OUT  C0 K10
LD   C0
RST  C0
LD   M8000
SEGD C0 K2Y0
END
