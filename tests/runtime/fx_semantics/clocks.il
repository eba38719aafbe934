; Special relays.  While X0 is on, the rises of the clocks M8011 (10 ms),
; M8012 (100 ms) and M8013 (1 s) are counted in D0, D1, D2.
;   Y0  D0 99-101 after a second    Y1  D1 9-11    Y2  D2 1
;   Y3  M8000 on, M8001 off, M8003 on after the first scan
;   Y4  D2 = 5 or D1 <> 0 (OR<>)    Y5  D20:D21 = 1 or D2:D3 <> 0 (ORD<>)
LD   X0
ANDP M8011
INC  D0
LD   X0
ANDP M8012
INC  D1
LD   X0
ANDP M8013
INC  D2
LD>= D0 K99
AND<= D0 K101
OUT  Y0
LD>= D1 K9
AND<= D1 K11
OUT  Y1
LD=  D2 K1
OUT  Y2
LD   M8000
ANI  M8001
AND  M8003
OUT  Y3
LD=  D2 K5
OR<> D1 K0
OUT  Y4
LDD= D20 K1
ORD<> D2 K0
OUT  Y5
END
