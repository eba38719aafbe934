; Words, counters and timers at the edges of their range: each output is on
; when every result of its group is what the FX manuals give.
;   Y0  ADD of words: 32767 + 1 carries (M8022) to -32768, -32768 + -1 borrows (M8021) to 32767
;   Y1  SUB of words: 5 - 5 is zero (M8020), -32768 - 1 borrows to 32767, 7 - 10 into its own operand
;   Y2  CMP of negative values, and of -32768 against 32767 (their difference overflows)
;   Y3  compare contacts at equality: =, >=, <= on; <>, >, < off; negative values and the range's ends
;   Y4  C0 K32767 counts X0 from 32765 and stays at its set value
;   Y5  T0 K0 is done in the scan its coil X1 comes on
LD   M8000
MOV  K32767 D0
MOV  K1 D1
MOV  K-32768 D2
MOV  K-1 D3
ADD  D0 D1 D4
MPS
AND  M8022
ANI  M8021
ANI  M8020
OUT  M0
MRD
ADD  D2 D3 D5
MRD
AND  M8021
ANI  M8022
OUT  M1
MRD
ADD  D0 K1 D6
MPP
AND  M8022
OUT  M2
LD=  D4 K-32768
AND= D5 K32767
AND= D6 K-32768
AND  M0
AND  M1
AND  M2
OUT  Y0
LD   M8000
MOV  K5 D10
SUB  D10 D10 D11
MPS
AND  M8020
ANI  M8021
ANI  M8022
OUT  M3
MRD
SUB  D2 D1 D12
MRD
AND  M8021
ANI  M8020
OUT  M4
MRD
MOV  K7 D13
SUB  D13 K10 D13
MPP
ANI  M8021
ANI  M8022
ANI  M8020
OUT  M5
LD=  D11 K0
AND= D12 K32767
AND= D13 K-3
AND  M3
AND  M4
AND  M5
OUT  Y1
LD   M8000
MOV  K-6 D20
MOV  K-32768 D21
MOV  K32767 D22
CMP  D20 K-5 M10
CMP  D20 K-7 M13
CMP  D20 D20 M16
CMP  D21 D22 M19
CMP  D22 D21 M22
LDI  M10
ANI  M11
AND  M12
AND  M13
ANI  M14
ANI  M15
ANI  M16
AND  M17
ANI  M18
ANI  M19
ANI  M20
AND  M21
AND  M22
ANI  M23
ANI  M24
OUT  Y2
LD=  D20 K-6
AND>= D20 K-6
AND<= D20 D20
AND= D21 D21
AND>= D22 K32767
AND<= D21 K-32768
OUT  M30
LD<> D20 K-6
OR>  D20 K-6
OR<  D20 D20
OR<> D21 D21
OR>  D21 D22
OR<  D22 D21
OUT  M31
LD>  D22 D21
AND< D21 D22
AND<= D21 D22
AND>= D22 D21
AND<> D21 D22
AND  M30
ANI  M31
OUT  Y3
LD   M8002
MOV  K32765 C0
LD   X0
OUT  C0 K32767
LD=  C0 K32767
AND  C0
OUT  Y4
LD   X1
OUT  T0 K0
LD   X1
ANI  T0
SET  M40
LD   T0
ANI  M40
OUT  Y5
END
