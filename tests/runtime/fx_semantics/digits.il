; A thumbwheel of two BCD digits on X0-X7, times three, shown as two BCD
; digits on Y0-Y7: BIN K2X0 D0, MUL D0 K3 D2 (32-bit product in D2, D3),
; BCD D2 K2Y0 (the display takes the lowest two digits).  A digit above 9
; is not BCD: BIN stops with an operation error and D0 keeps its value.
LD   M8000
BIN  K2X0 D0
MUL  D0 K3 D2
BCD  D2 K2Y0
END
