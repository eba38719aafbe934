; Applied instructions checked by the ladder itself.
; Each output shows one group of results (on = every result right):
;   Y0  MUL, DIV, DMOV, DADD, DDIV        Y1  BCD, BIN, DMUL (64-bit)
;   Y7  NEG, WAND, SUB, 16-bit compares
;   Y2  follows X0 through a master-control block (MC/MCR)
;   Y3  on after two presses of X1 (INCP)
;   Y4  follows X3, but keeps its state while X2 jumps over it (CJ)
;   Y5  set in the first scan (M8002), cleared by X4 (ZRST M8 M15)
;   Y6  toggles on each press of X5 (PLS M20 driving ALT)
LD   M8000
MOV  K1234 D0
MUL  D0 K100 D2          ; D2:D3 = 123400
DIV  D0 K7 D4            ; D4 = 176, D5 = 2
DMOV K100000 D6
DADD D6 D2 D8            ; D8:D9 = 223400
DDIV K1000000 K7 D14     ; D14:D15 = 142857, D16:D17 = 1
BCD  D0 D10              ; D10 = H1234
BIN  D10 D11             ; D11 = 1234
BIN  H9999 D1            ; D1 = 9999
DMUL D6 K100000 D20      ; D20..D23 = 10000000000 = H2540BE400
MOV  K-5 D18
NEG  D18                 ; D18 = 5
WAND H0FF0 H00FF D19     ; D19 = 240
SUB  K10 K20 D13         ; D13 = -10
LDD= D8 K223400
AND= D4 K176
AND= D5 K2
ANDD= D2 K123400
ANDD= D14 K142857
ANDD= D16 K1
OUT  Y0
LD=  D10 H1234
AND= D11 K1234
AND= D1 K9999
ANDD= D20 H540BE400
ANDD= D22 K2
OUT  Y1
LD=  D18 K5
AND= D19 K240
AND< D13 K0
AND<> D13 K-9
AND<= D13 K-10
AND>= D13 K-10
OR>  D13 K100
OUT  Y7
LD   X0
MC   N0 M30
LD   M8000
OUT  Y2
MCR  N0
LD   X1
INCP D12
LD>= D12 K2
OUT  Y3
LD   X2
CJ   P1
LD   X3
OUT  Y4
P1
LD   M8002
SET  M10
LD   X4
ZRST M8 M15
LD   M10
OUT  Y5
LD   X5
PLS  M20
LD   M20
ALT  M21
LD   M21
OUT  Y6
END
