; Counters at their set value.  C0's coil comes on and goes off again in every
; scan (written twice), so it counts once a scan.
;   Y0  C0 K32767 done: it counted 32767 rises
;   Y1  its value stays at 32767 while the rises go on
;   Y2  C1 K3 counts X0's rises: on at the third
LD   M8000
OUT  C0 K32767
LDI  M8000
OUT  C0 K32767
LD   C0
OUT  Y0
LD=  C0 K32767
OUT  Y1
LD   X0
OUT  C1 K3
LD   C1
OUT  Y2
END
