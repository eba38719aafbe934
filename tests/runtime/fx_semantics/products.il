; MUL and DIV with digit groups of the outputs as their destination.
;   Y0-Y3  DIV K2X0 K10 K1Y0: the quotient; a bit destination gets no remainder
;   Y4-Y7  MUL K1X0 K1X4 K1Y4: the lowest four bits of the product
LD   M8000
DIV  K2X0 K10 K1Y0
MUL  K1X0 K1X4 K1Y4
END
