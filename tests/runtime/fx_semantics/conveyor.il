; Conveyor.  Each step of the belt (rising edge of X2) shifts the part
; checker's verdict X1 (on: bad part) into M0-M7; the reject gate Y0 opens
; when a bad part reaches the fourth station (M3).  Y4-Y7 show M0-M3.
; C0 counts parts passing the eye X0; at five the box is full (Y1) until X3.
LD   X2
SFTLP X1 M0 K8 K1
LD   M3
OUT  Y0
LD   X0
OUT  C0 K5
LD   C0
OUT  Y1
LD   X3
RST  C0
LD   M8000
MOV  K1M0 K1Y4
END
