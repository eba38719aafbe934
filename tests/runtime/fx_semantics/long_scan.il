; Scans of over 10 ms (a loop of divisions): the 10 ms base steps in every scan.
;   Y0  T200 K1 is done in the first scan of its coil X0 (M0 would catch a scan without)
;   Y1  and holds its value at the set value while the steps go on
;   Y2  the scan takes over 10 ms: the last, shortest and longest scan times
;       (D8010-D8012 in 0.1 ms), shortest <= last <= longest
LD   M8000
FOR  K60
LD   M8000
DIV  D0 K7 D2
NEXT
LD   X0
OUT  T200 K1
LD   X0
ANI  T200
SET  M0
LD   T200
ANI  M0
OUT  Y0
LD=  T200 K1
AND  X0
OUT  Y1
LD>  D8012 K100
AND> D8011 K100
AND> D8010 K100
AND<= D8011 D8010
AND<= D8010 D8012
OUT  Y2
END
