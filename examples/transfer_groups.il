; Blocks of digit groups, done once in the first scan but Y3.
; Y0 BMOV K1M0 K1M4 K3 over H4321 upwards (overlapping): H3211.
; Y1 BMOV K1M20 K1M16 K3 over H4321 downwards (overlapping): H4432.
; Y2 BMOV D0 K1M40 K2 of 5, HA: K2M40 = HA5.
; Y3 BMOV K1X0 D10 K2 every scan: D10 = X0-X3, D11 = X4-X7.
; Y4 FMOV K9 K1M60 K3: K3M60 = H999, M72 kept on.
; Y5 BMOV K1M80 K1M84 K2 with M8024 on, from D to S over H321: H332.
        LD   M8002
        MOV  H4321 K4M0
        BMOV K1M0 K1M4 K3
        MOV  H4321 K4M16
        BMOV K1M20 K1M16 K3
        MOV  H5 D0
        MOV  HA D1
        BMOV D0 K1M40 K2
        SET  M72
        FMOV K9 K1M60 K3
        MOV  H321 K3M80
        SET  M8024
        BMOV K1M80 K1M84 K2
        RST  M8024
        LD   M8000
        BMOV K1X0 D10 K2
        LD=  K4M0 H3211
        OUT  Y0
        LD=  K4M16 H4432
        OUT  Y1
        LD=  K2M40 HA5
        OUT  Y2
        LD=  D10 K12
        AND= D11 K3
        OUT  Y3
        LD=  K3M60 H999
        AND  M72
        OUT  Y4
        LD=  K3M80 H332
        OUT  Y5
        END
