; Shift registers longer than 32 bits (C51.exe writes them as bit copies).
; Y0 SFTL M0 M100 K100 K40 three times in the first scan, M0 and M39 on:
;    M100, M139, M140, M179, M180 on, the rest off (M219 fell off the top).
; Y1 SFTR M40 M200 K100 K33 with M250 and M72 on: M217 and M299 on.
; Y2-Y4 SFTLP X0 M300 K64 K1 on each rising X1: Y2 M300, Y4 M301, Y3 M302.
; Y5 SFTR M80 M400 K4 K4 (n2 = n1) with M81, M83 on: M401 and M403 alone.
        LD   M8002
        SET  M0
        SET  M39
        SFTL M0 M100 K100 K40
        SFTL M0 M100 K100 K40
        SFTL M0 M100 K100 K40
        SET  M250
        SET  M72
        SFTR M40 M200 K100 K33
        SET  M81
        SET  M83
        SET  M400
        SFTR M80 M400 K4 K4
        LD   X1
        SFTLP X0 M300 K64 K1
        LD   M100
        AND  M139
        AND  M140
        AND  M179
        AND  M180
        ANI  M199
        ANI  M101
        ANI  M178
        OUT  Y0
        LD   M217
        AND  M299
        ANI  M250
        ANI  M298
        ANI  M216
        OUT  Y1
        LD   M300
        OUT  Y2
        LD   M302
        OUT  Y3
        LD   M301
        OUT  Y4
        LD   M401
        AND  M403
        ANI  M400
        ANI  M402
        OUT  Y5
        END
