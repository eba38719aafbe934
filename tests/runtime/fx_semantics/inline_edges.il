; The compares, timers and counters that the pass writes as 8051 code, at
; the edges where a byte-wise compare or a shared routine could go wrong.
;   Y0  compare contacts against constants that hold: > and <= at k and k+1,
;       32767 and -32768, 256 against 255 and 0 (high bytes decide), -1 < 0
;   Y1  the same contacts that do not hold, ORed: off
;   Y2  CMP against constants: 256 > 255, -1 < 0, 5 = 5, -32768 < 32767,
;       32767 > -32768, -1 < 255 (low bytes equal)
;   Y3  T1 K3 on X0, done after 300 ms
;   Y4  the rung goes on past OUT T1: X0, and was never lost in a scan (M32)
;   Y5  C2 K2 counts X1's rises
;   Y6  the rung goes on past OUT C2: X1, and was never lost in a scan (M34)
;   Y7  T1's value is 0 while X0 is off
LD   M8000
MOV  K5 D0
MOV  K32767 D1
MOV  K-32768 D2
MOV  K256 D3
MOV  K-1 D4
LD>  D0 K4
AND<= D0 K5
AND>= D0 K5
AND< D0 K6
AND<= D1 K32767
AND> D1 K32766
AND>= D1 K32767
AND< D2 K-32767
AND>= D2 K-32768
AND<= D2 K-32768
AND> D3 K255
AND<> D3 K0
AND< D4 K0
AND> D4 K-2
AND= D3 K256
OUT  Y0
LD>  D0 K5
OR<= D0 K4
OR<  D0 K5
OR>= D0 K6
OR>  D1 K32767
OR<  D2 K-32768
OR>  D2 K-32768
OR=  D3 K0
OR<= D3 K255
OR>= D4 K0
OR=  D4 K255
OUT  Y1
LD   M8000
CMP  D3 K255 M10
CMP  D4 K0 M13
CMP  D0 K5 M16
CMP  D2 K32767 M19
CMP  D1 K-32768 M22
CMP  D4 K255 M25
LD   M10
ANI  M11
ANI  M12
ANI  M13
ANI  M14
AND  M15
ANI  M16
AND  M17
ANI  M18
ANI  M19
ANI  M20
AND  M21
AND  M22
ANI  M23
ANI  M24
ANI  M25
ANI  M26
AND  M27
OUT  Y2
LD   X0
OUT  T1 K3
OUT  M31
LD   X0
ANI  M31
SET  M32
LD   M31
ANI  M32
OUT  Y4
LD   T1
OUT  Y3
LDI  X0
AND= T1 K0
OR   X0
OUT  Y7
LD   X1
OUT  C2 K2
OUT  M33
LD   X1
ANI  M33
SET  M34
LD   M33
ANI  M34
OUT  Y6
LD   C2
OUT  Y5
END
