; Start/stop self-holding circuit.
; Pressing start (X0) switches the motor contactor Y0 on; Y0 keeps itself on
; through its own contact until stop (X1) is pressed.  Stop wins.
LD   X0      ; start button
OR   Y0      ; hold contact
ANI  X1      ; stop button
OUT  Y0      ; motor contactor
END
