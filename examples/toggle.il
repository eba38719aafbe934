; Push-button toggle.
; Each press of X0 (its rising edge) flips M0 with ALTP; Y0 follows M0.
; SET/RST with edge contacts: the rising edge of X1 sets Y1, the falling
; edge of X2 resets it.
LD   X0
ALTP M0
LD   M0
OUT  Y0
LDP  X1
SET  Y1
LDF  X2
RST  Y1
END
