; Bit runs longer than 32 bits, handed to the runtime in chunks of 32.
; Y0 DECO K200 M0 K8: M200 alone on of M0-M255; ENCO M0 D0 K8 gives 200.
; Y1 ABSD D100 D99 M300 K64 at 15, the table zero but for outputs 0
;    (0-100), 37 (300 round to 200), 40 (10-20) and 63 (5-50): those on.
; Y2 ENCO M300 D1 K6 of those 64 bits: 63.
; Y3 ENCO M400 D2 K6 of 64 bits all off: operation error, D2 keeps 77.
        LD   M8000
        DECO K200 M0 K8
        ENCO M0 D0 K8
        FMOV K0 D100 K128
        MOV  K100 D101
        MOV  K300 D174
        MOV  K200 D175
        MOV  K10 D180
        MOV  K20 D181
        MOV  K5 D226
        MOV  K50 D227
        MOV  K15 D99
        ABSD D100 D99 M300 K64
        ENCO M300 D1 K6
        MOV  K77 D2
        ENCO M400 D2 K6
        LD   M200
        ANI  M199
        ANI  M201
        ANI  M0
        ANI  M255
        AND= D0 K200
        OUT  Y0
        LD   M300
        AND  M337
        AND  M340
        AND  M363
        ANI  M301
        ANI  M331
        ANI  M341
        ANI  M362
        OUT  Y1
        LD=  D1 K63
        OUT  Y2
        LD   M8067
        AND= D2 K77
        OUT  Y3
        END
