; Counter with reset.
; Every rising edge of X0 counts C0 up; at three counts Y0 comes on.
; X1 resets the counter (and so switches Y0 off).
LD   X1
RST  C0
LD   X0
OUT  C0 K3
LD   C0
OUT  Y0
END
