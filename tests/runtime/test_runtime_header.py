#!/usr/bin/env python3
"""The runtime header PLC_S1.H compiled with the C51 stand-in on the lines
the converter writes: every instruction the runtime supports compiles
cleanly, on devices across the FX ranges and with as many edge instructions
as the program has, and everything it cannot run stops the build with a
message that names the instruction or the device."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADER = os.path.join(REPO, "runtime", "PLC_S1.H")
# The built C51.exe: test_runtime_header.py --compiler-dir DIR [unittest options]
C51 = None


def applied_rows():
    """(name, operand count) of every instruction row of the translator's table."""
    with open(os.path.join(REPO, "translator", "applied_table.h"), encoding="utf-8") as f:
        rows = re.findall(r'"([0-5]) (\w+)"', f.read())
    return {(name, int(count)) for count, name in rows if name != "ERROR"}


# Every supported instruction in each form the converter writes.
SUPPORTED = """\
_LD (_X0_)|_LDI (_Y7_)|_AND (_M63_)|_ANI (_S7_)|_OR (_T0_)|_ORI (_C0_)
_LDP (_X1_)|_LDF (_M8002_)|_ANDP (_M8013_)|_ANDF (_C201_)|_ORP (_T200_)|_ORF (_Y1_)
_ANB|_ORB|_MPS|_MRD|_MPP|_INV|_NOP
_OUT (_Y0_)|_SET (_M1_)|_RST (_S0_)|_PLS (_M2_)|_PLF (_M3_)
_MC (N0,_M4_)|_MC (N7,_M5_)|_MCR (N7)|_MCR (N0)
_RST (_T0)|_RST (_T203)|_RST (_C7)|_RST (_C201)|_RST (_D23)
_OUT_T (_T9,100)|_OUT_T (_T203,_D0)|_OUT_C (_C7,10)|_OUT_C (_C200,100000)|_OUT_C (_C201,_D2)
_CJ (_P5)|_CJP (_P6)|_WDT
_MOV (0X001F,_K4M0)|_MOVP (_K2X0,_D1)|_DMOV (-1,_D2)|_DMOVP (_C200,_K8M8)
_CMP (_D0,110,_M10_)|_CMPP (_T3,_C3,_M13_)|_DCMP (_D0,100000,_M16_)|_DCMPP (_D0,_D2,_Y4_)
_ZCP (1,9,_D0,_M20_)|_ZCPP (1,9,_D0,_M20_)|_DZCP (1,9,_D0,_M20_)|_DZCPP (1,9,_D0,_M20_)
_ADD (_D0,1,_D1)|_ADDP (_D0,1,_D1)|_DADD (_D0,1,_D2)|_DADDP (_D0,1,_D2)
_SUB (_D0,1,_K1Y4)|_SUBP (_D0,1,_D1)|_DSUB (_D0,1,_D2)|_DSUBP (_D0,1,_D2)
_MUL (_D0,3,_D4)|_MULP (_D0,3,_D4)|_DMUL (_D0,3,_D4)|_DMULP (_D0,3,_D4)
_DIV (_D0,3,_D4)|_DIVP (_D0,3,_D4)|_DDIV (_D0,3,_D4)|_DDIVP (_D0,3,_D4)
_INC (_D0)|_INCP (_K1Y0)|_DINC (_D0)|_DINCP (_D0)|_DEC (_D0)|_DECP (_T1)|_DDEC (_D0)|_DDECP (_D0)
_WAND (_D0,0X00FF,_D1)|_WANDP (_D0,1,_D1)|_DWAND (_D0,1,_D2)|_DWANDP (_D0,1,_D2)
_WOR (_D0,1,_D1)|_WORP (_D0,1,_D1)|_DWOR (_D0,1,_D2)|_DWORP (_D0,1,_D2)
_WXOR (_D0,1,_D1)|_WXORP (_D0,1,_D1)|_DWXOR (_D0,1,_D2)|_DWXORP (_D0,1,_D2)
_NEG (_D0)|_NEGP (_D0)|_DNEG (_D0)|_DNEGP (_D0)
_BCD (_D0,_D1)|_BCDP (_D0,_D1)|_DBCD (_D0,_D2)|_DBCDP (_D0,_D2)
_BIN (_D0,_D1)|_BINP (_D0,_D1)|_DBIN (_D0,_D2)|_DBINP (_D0,_D2)
_ZRST (_M0_,_M9_)|_ZRSTP (_D0,_D5)|_ZRST (_T0,_T3)|_ZRST (_C0,_C2)|_ALT (_M30_)|_ALTP (_Y2_)
_LD_EQ (_D0,1)|_LD_GT (_D0,1)|_LD_LT (_D0,1)|_LD_NE (_D0,1)|_LD_LE (_D0,1)|_LD_GE (_D0,1)
_AND_EQ (_D0,1)|_AND_GT (_D0,1)|_AND_LT (_D0,1)|_AND_NE (_D0,1)|_AND_LE (_D0,1)|_AND_GE (_D0,1)
_OR_EQ (_D0,1)|_OR_GT (_D0,1)|_OR_LT (_D0,1)|_OR_NE (_D0,1)|_OR_LE (_D0,1)|_OR_GE (_D0,1)
_DLD_EQ (_D0,1)|_DLD_GT (_D0,1)|_DLD_LT (_D0,1)|_DLD_NE (_D0,1)|_DLD_LE (_D0,1)|_DLD_GE (_D0,1)
_DAND_EQ (_D0,1)|_DAND_GT (_D0,1)|_DAND_LT (_D0,1)|_DAND_NE (_D0,1)|_DAND_LE (_D0,1)|_DAND_GE (_D0,1)
_DOR_EQ (_D0,1)|_DOR_GT (_D0,1)|_DOR_LT (_D0,1)|_DOR_NE (_D0,1)|_DOR_LE (_D0,1)|_DOR_GE (_D0,1)
_LD (_M3071_)|_OUT (_S999_)|_SET (_M8255_)|_MOV (_D7999,_D8255)|_OUT_T (_T255,1)|_OUT_C (_C255,1)
_EI|_DI|P5:|_FEND|P6:|_I10:|_LDP (_M8000_)|_INC (_D0)|_OUT (_Y6_)|_IRET"""

# The groups of runtime/fx/, every form they define.
SUPPORTED_FX = """\
_CALL (_P5)|_CALLP (_P6)|_FOR (3)|_FOR (_D0)|_NEXT|_NEXT|_SRET
_SMOV (_D0,4,2,_D1,3)|_SMOVP (_D0,4,2,_D1,3)|_CMP (_D0,_D1)|_CMPP (_D0,_D1)|_DCMP (_D0,_D2)|_DCMPP (_D0,_D2)
_BMOV (_D10,_D12,4)|_BMOVP (_D10,_D12,4)|_RMOV (1,_D10,4)|_RMOVP (1,_D10,4)|_DRMOV (1,_D10,2)|_DRMOVP (1,_D10,2)
_XCH (_D0,_D1)|_XCHP (_D0,_D1)|_DXCH (_D0,_D2)|_DXCHP (_D0,_D2)|_SWAP (_D0)|_SWAPP (_D0)|_DSWAP (_D0)|_DSWAPP (_D0)
_ROR (_D0,1)|_RORP (_D0,1)|_DROR (_D0,1)|_DRORP (_D0,1)|_ROL (_K4M0,1)|_ROLP (_D0,1)|_DROL (_D0,1)|_DROLP (_D0,1)
_RCR (_D0,1)|_RCRP (_D0,1)|_DRCR (_D0,1)|_DRCRP (_D0,1)|_RCL (_D0,1)|_RCLP (_D0,1)|_DRCL (_D0,1)|_DRCLP (_D0,1)
_SFTR (_X0_,_M0_,16,4)|_SFTRP (_X0_,_M0_,16,4)|_SFTL (_X0_,_M0_,16,4)|_SFTLP (_X0_,_M0_,16,4)
_WSFR (_D0,_D10,4,2)|_WSFRP (_D0,_D10,4,2)|_WSFL (_D0,_D10,4,2)|_WSFLP (_D0,_D10,4,2)
_SFWR (_D0,_D10,4)|_SFWRP (_D0,_D10,4)|_SFRD (_D10,_D1,4)|_SFRDP (_D10,_D1,4)
_DECO (_D0,_M0_,3)|_DECOP (_D0,_D1,3)|_DNCO (_M0_,_D1,3)|_DNCOP (_D0,_D1,4)
_SUM (_D0,_D1)|_SUMP (_D0,_D1)|_DSUM (_D0,_D2)|_DSUMP (_D0,_D2)|_BON (_D0,_M0_,1)|_BONP (_D0,_M0_,1)|_DBON (_D0,_M0_,1)|_DBONP (_D0,_M0_,1)
_MEAN (_D10,_D0,3)|_MEANP (_D10,_D0,3)|_DMEAN (_D10,_D0,3)|_DMEANP (_D10,_D0,3)
_SOR (_D0,_D1)|_SORP (_D0,_D1)|_DSOR (_D0,_D2)|_DSORP (_D0,_D2)|_FLT (_D0,_D2)|_FLTP (_D0,_D2)|_DFLT (_D0,_D2)|_DFLTP (_D0,_D2)
_SER (_D10,_D0,_D20,4)|_SERP (_D10,_D0,_D20,4)|_DSER (_D10,_D0,_D20,4)|_DSERP (_D10,_D0,_D20,4)
_ABSD (_D10,_C0,_M0_,4)|_DABSD (_D10,_C200,_M0_,4)|_RAMP (_D0,_D1,_D10,10)|_SORT (_D10,3,2,_D20,1)
_INCD (_D10,_C0,_M0_,4)|_TTMR (_D20,1)|_STMR (_T10,5,_M10_)|_ROTC (_D30,10,2,_M20_)
_SEGD (_D0,_K2Y0)|_SEGDP (_D0,_D1)|_ASCI (_D0,_D10,4)|_ASCIP (_D0,_D10,4)|_HEX (_D10,_D0,4)|_HEXP (_D10,_D0,4)
_CCD (_D10,_D0,4)|_CCDP (_D10,_D0,4)|_GRY (_D0,_D1)|_GRYP (_D0,_D1)|_DGRY (_D0,_D2)|_DGRYP (_D0,_D2)
_GBIN (_D0,_D1)|_GBINP (_D0,_D1)|_DGBIN (_D0,_D2)|_DGBINP (_D0,_D2)|_PID (_D0,_D1,_D30,_D2)
_DECMP (_D0,_D2,_M0_)|_DECMPP (_D0,_D2,_M0_)|_DEZCP (_D0,_D2,_D4,_M0_)|_DEZCPP (_D0,_D2,_D4,_M0_)
_DEBCD (_D0,_D2)|_DEBCDP (_D0,_D2)|_DEBIN (_D0,_D2)|_DEBINP (_D0,_D2)|_DEADD (_D0,1,_D2)|_DEADDP (_D0,1,_D2)
_DESUB (_D0,1,_D2)|_DESUBP (_D0,1,_D2)|_DEMUL (_D0,1,_D2)|_DEMULP (_D0,1,_D2)|_DEDIV (_D0,1,_D2)|_DEDIVP (_D0,1,_D2)
_DESOR (_D0,_D2)|_DESORP (_D0,_D2)|_INT (_D0,_D2)|_INTP (_D0,_D2)|_DINT (_D0,_D2)|_DINTP (_D0,_D2)
_DSIN (_D0,_D2)|_DSINP (_D0,_D2)|_DCOS (_D0,_D2)|_DCOSP (_D0,_D2)|_DTAN (_D0,_D2)|_DTANP (_D0,_D2)
_TCMP (1,2,3,_D10,_M0_)|_TCMPP (1,2,3,_D10,_M0_)|_TZCP (_D10,_D13,_D16,_M0_)|_TZCPP (_D10,_D13,_D16,_M0_)
_TADD (_D10,_D13,_D16)|_TADDP (_D10,_D13,_D16)|_TSUB (_D10,_D13,_D16)|_TSUBP (_D10,_D13,_D16)
_HOUR (1,_D20,_Y0_)|_DHOUR (1,_D20,_Y0_)|_ANS (_T0,10,_S900_)|_ANR
_ABSDP (_D10,_C0,_M0_,4)|_DABSDP (_D10,_C200,_M0_,4)|_RAMPP (_D0,_D1,_D10,10)|_SORTP (_D10,3,2,_D20,1)
_HOURP (1,_D20,_Y0_)|_DHOURP (1,_D20,_Y0_)|_PIDP (_D0,_D1,_D30,_D2)"""

# PWM, PLSY and SPD on the board map's timers, a program a row: PLSY and SPD
# share timer 1 there.
SUPPORTED_PULSE = """\
_PWM (_D0,10,_Y0_)|_PLSY (500,_D1,_Y1_)
_SPD (_X15_,_D0,_D1)|_PWM (5,10,_Y0_)
_DPLSY (_D0,_D2,_Y1_)"""

# Bit runs longer than 32 bits.
SUPPORTED_RUNS = """\
_SFTL (_X0_,_M100_,100,1)|_SFTRP (_M0_,_M100_,100,40)|_DECO (_D0,_M200_,8)|_DNCO (_M200_,_D1,8)
_BMOV (_K1M0,_K1M4,3)|_BMOVP (_D0,_K1M20,2)|_BMOV (_K1X0,_D4,2)|_RMOV (1,_K1M40,2)|_INCD (_D10,_C0,_M300_,40)"""

# Instructions that need hardware a plain 8051 board lacks: named with the reason.
NEEDS_HARDWARE = ("REF REFF MTR HSCS HSCR HSZ PLSR IST TKY HKY DSW SEGL ARWS ASC PR FROM TO RS "
                  "PRUN VRRD VRSC ZRN PLSV DRVI DRVA TRD TWR RD3A WP3A ABS").split()

# (what, program lines, C51 status, text the output must show)
REFUSED = [
    ("a form FX does not have", ["_INCDP (_D0,_C0,_M0_,4)"], 2, "INCDP_is_not_supported_by_this_runtime"),
    ("its pulse and 32-bit forms", ["_DSMOVP (1,2,3,4,5)"], 2, "DSMOVP_is_not_supported_by_this_runtime"),
    ("instruction that needs hardware", ["_LD (_X0_)", "_REFP (_X0_,8)"], 2,
     "REF_needs_the_immediate_refresh_of_FX_input_and_output_units_which_a_plain_8051_board_lacks"),
    ("a block whose length is no constant", ["_BMOV (_D0,_D10,_D1)"], 2,
     "BMOV needs a constant length here"),
    ("a shift register beyond 1024 bits", ["_SFTL (_X0_,_M0_,1025,1)"], 2,
     "SFTL needs constants n1 from 1 to 1024 and n2 from 1 to n1"),
    ("a shift count above the register", ["_SFTR (_X0_,_M0_,4,5)"], 2, "SFTR needs constants n1 from 1 to 1024"),
    ("a shift into a word", ["_SFTL (_X0_,_D0,16,1)"], 2, "SFTL shifts bits: S is X, Y, M or S and D is Y, M or S"),
    ("a word shift of digit groups", ["_WSFR (_K1X0,_K1M0,4,1)"], 2,
     "WSFR on digit groups is not supported by this runtime"),
    ("ABSD to a word", ["_ABSD (_D10,_D0,_D20,4)"], 2, "ABSD writes its outputs to Y, M or S bits"),
    ("ABSD beyond 64 outputs", ["_ABSD (_D10,_D0,_M0_,65)"], 2, "ABSD takes n from 1 to 64"),
    ("DECO beyond 256 bits", ["_DECO (_D0,_M0_,9)"], 2, "DECO of bit devices needs n from 1 to 8"),
    ("INCD on no 16-bit counter pair", ["_INCD (_D10,_C199,_M0_,4)"], 2, "INCD counts with two 16-bit counters"),
    ("STMR on no 100 ms timer", ["_STMR (_T200,5,_M0_)"], 2, "STMR times with a 100 ms timer T0-T199"),
    ("FOR without NEXT", ["_FOR (3)"], 2, "FOR without NEXT"),
    ("NEXT without FOR", ["_NEXT"], 2, "NEXT without FOR"),
    ("FOR nested deeper than FX", ["_FOR (2)"] * 6 + ["_NEXT"] * 6, 2, "FOR nested deeper than 5 levels"),
    ("CALL to a missing label", ["_LD (_X0_)", "_CALL (_P9)"], 2, "CALL P9: the program has no label P9"),
    ("a subroutine calling itself", ["_FEND", "_P1:", "_LD (_M8000_)", "_CALLP (_P1)", "_SRET"], 2,
     "CALL P1 leads back to P1: a subroutine cannot call itself"),
    ("CALL deeper than FX nests", ["_LD (_M8000_)", "_CALL (_P1)", "_FEND"]
     + [line for k in range(1, 7) for line in (f"_P{k}:", "_LD (_M8000_)", f"_CALL (_P{k + 1})", "_SRET")]
     + ["_P7:", "_SRET"], 2, "CALL nested deeper than 5 levels"),
    ("32-bit form of a 16-bit instruction", ["_DALT (_M0_)"], 2, "DALT_is_not_supported_by_this_runtime"),
    ("row without an instruction", ["_ERROR"], 2, "ERROR_no_instruction_for_this_word_is_not_supported"),
    ("untranslatable word", ["_LD (_X0_)", "__ERROR__0x1c8!", "_OUT (_Y0_)"], 2,
     "error: the converter could not translate this ladder word: __ERROR__0x1c8!"),
    ("unknown stack word", ["__ERROR!"], 2, "could not translate this ladder word: __ERROR!"),
    ("device error inside a coil", ["_OUT (__ERROR__0x600!\r\n)"], 2, "could not translate"),
    ("S beyond the FX range", ["_LD (_S1000_)"], 2, "S1000 is outside the devices this runtime has"),
    ("timer beyond the FX range", ["_LD (_T300_)"], 2, "T300 is outside the devices"),
    ("X with no input pin", ["_LD (_X10_)"], 2, "X10 has no input pin: the board map gives X0-X7 (PLC_X_COUNT 8)"),
    ("Y with no output pin", ["_LD (_X0_)", "_OUT (_Y17_)"], 2, "Y17 has no output pin"),
    ("CJ to a missing label", ["_LD (_X0_)", "_CJ (_P9)"], 2, "CJ P9: the program has no label P9"),
    ("PWM on another Y than the board map's", ["_LD (_X0_)", "_PWM (5,10,_Y3_)"], 2,
     "PWM on Y3: the board map gives PWM Y0 (PLC_PWM_Y 0)"),
    ("SPD on another X than the board map's", ["_LD (_X0_)", "_SPD (_X0_,100,_D0)"], 2,
     "SPD on X0: the board map gives SPD X15 (PLC_SPD_X 15)"),
    ("two instructions on one timer", ["_LD (_X0_)", "_PLSY (500,10,_Y1_)", "_SPD (_X15_,100,_D0)"], 2,
     "SPD needs counter 1 (PLC_SPD_COUNTER 1), which PLSY on line", {"PLC_SERIAL": "NONE"}),
    ("an instruction on the serial line's timer", ["_LD (_X0_)", "_PLSY (500,10,_Y1_)"], 2,
     "PLSY needs timer 1 (PLC_PLSY_TIMER 1), which the serial line's baud rate already takes (PLC_SERIAL_TIMER 1"),
    ("the same instruction twice", ["_LD (_X0_)", "_PWM (5,10,_Y0_)", "_PWM (2,10,_Y0_)"], 2,
     "PWM appears twice (line"),
    ("a pulse output used as a Y too", ["_LD (_X0_)", "_PWM (5,10,_Y0_)", "_OUT (_Y0_)"], 2,
     "Y0 is PWM's output: the program cannot use it elsewhere"),
    ("MPS deeper than FX keeps", ["_LD (_X0_)"] + ["_MPS"] * 12 + ["_MPP"] * 12, 2,
     "MPS nested deeper than 11 levels"),
    ("ANB without a block", ["_LD (_X0_)", "_ANB"], 2, "ANB has no block to join"),
    ("MC level beyond N7", ["_LD (_X0_)", "_MC (N8,_M0_)"], 2, "MC N8: the nesting levels are N0-N7"),
    ("a label twice", ["_P1:", "_P1:"], 2, "label P1 appears twice"),
    ("an interrupt program before FEND", ["_I10:", "_IRET", "_FEND"], 2,
     "interrupt program I10 stands before FEND: it belongs after it"),
    ("an interrupt program without IRET", ["_FEND", "_I10:", "_LD (_M8000_)", "_OUT (_Y0_)"], 2,
     "interrupt program I10 has no IRET"),
    ("IRET outside an interrupt program", ["_FEND", "_IRET"], 2, "IRET outside an interrupt program"),
    ("a label that is no interrupt", ["_FEND", "_I5:", "_IRET"], 2, "I5 is no interrupt this runtime has"),
    ("an input with no interrupt pin", ["_EI", "_FEND", "_I1:", "_IRET"], 2,
     "I1: X0 has no interrupt pin: the board map gives INT0 (P3.2) to no input and INT1 (P3.3) to no input"),
    ("an edge the pin cannot give", ["_FEND", "_I1:", "_IRET"], 2,
     "I1: INT0 (P3.2) interrupts on its falling edge, which is X0 turning off on this board (PLC_X_INVERT); "
     "I1 asks for X0 turning on", {"PLC_INT0_X": "0"}),
    ("FOR inside an interrupt program", ["_FEND", "_I10:", "_FOR (2)", "_NEXT", "_IRET"], 2,
     "FOR inside interrupt program I10: it would share the loop counts of the main program"),
    ("a jump into an interrupt program", ["_LD (_X0_)", "_CJ (_P1)", "_FEND", "_I10:", "_P1:", "_IRET"], 2,
     "CJ P1: the label is inside an interrupt program"),
    ("a fourth timer interrupt", ["_FEND"] + [line for n in (10, 20, 30, 40) for line in (f"_I{n}:", "_IRET")], 2,
     "I40: more than three timer interrupt programs"),
]


def compile_lines(lines, work, board=None):
    """Header (with board map lines set) + program lines as the converter
    writes them + the end text; runs C51.exe."""
    c_file = os.path.join(work, "prog.C")
    with open(HEADER, "rb") as f:
        text = f.read()
    for name, value in (board or {}).items():
        text = re.sub(rb"^(?:/\* )?#define " + name.encode() + rb" +\w+(?: \*/)?", b"#define " + name.encode() + b" " +
                      value.encode(), text, count=1, flags=re.M)
    body = "".join(("" if line.endswith(":") else "\t\t") + line.replace(" (", "\t(", 1) + "\r\n"
                   for line in lines)
    with open(c_file, "wb") as f:
        f.write(text + body.encode() + b"\t\t_END\r\n}\r\n")
    run = subprocess.run([C51, c_file], capture_output=True, text=True, timeout=300)
    return run.returncode, run.stdout + run.stderr


def supported_lines(table=SUPPORTED + "\n" + SUPPORTED_FX + "\n" + SUPPORTED_RUNS + "\n" + SUPPORTED_PULSE):
    return [part.replace("P5:", "_P5:").replace("P6:", "_P6:")
            for row in table.splitlines() for part in row.split("|")]


class RuntimeHeader(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="header-")
        self.addCleanup(shutil.rmtree, self.work)

    def test_supported_instructions_compile_without_warnings(self):
        # The groups of runtime/fx/ in a program of their own: together the
        # two would need more RAM than an 8052 has.
        for table in (SUPPORTED, SUPPORTED_FX + "\nP5:|_FEND|P6:", SUPPORTED_RUNS, *SUPPORTED_PULSE.splitlines()):
            # Without the serial service: its RAM would crowd out the words of the fullest tables.
            status, output = compile_lines(supported_lines(table), self.work, {"PLC_SERIAL": "NONE"})
            self.assertEqual(status, 0, output)

    def test_edge_instructions_as_many_as_the_program_has(self):
        status, output = compile_lines(["_LDP (_X0_)", "_PLS (_M1_)"] * 100, self.work)
        self.assertEqual(status, 0, output)

    def test_what_cannot_run_is_named(self):
        for what, lines, status, text, *board in REFUSED:
            with self.subTest(what):
                got, output = compile_lines(lines, self.work, *board)
                self.assertEqual(got, status, output)
                self.assertIn(text, output)

    def test_every_other_applied_name_gives_its_own_message(self):
        # Names the header does not run must still be macros that say so,
        # not implicit function declarations or syntax errors.
        supported = {re.match(r"_?\w+", line).group(0) for line in supported_lines()}
        lines = []
        for name, count in sorted(applied_rows()):
            if name in NEEDS_HARDWARE:
                continue
            args = " (" + ",".join(["_D0"] * count) + ")" if count else ""
            forms = ["_" + name, "_D" + name] + (["_" + name + "P", "_D" + name + "P"] if count else [])
            lines += [form + args for form in forms if form not in supported]
        status, output = compile_lines(lines + ["_ERROR", "_DERROR"], self.work)
        self.assertEqual(status, 2)
        refused = re.findall(r"^prog\.C:\d+: error 20: Undefined identifier '\w+_is_not_supported_by_this_runtime'$",
                             output, re.MULTILINE)
        errors = re.findall(r"^prog\.C:\d+: (?:error|warning)", output, re.MULTILINE)
        self.assertEqual(len(refused), len(lines) + 2)
        self.assertEqual(len(errors), len(refused), output)
        self.assertIn("'INCDP_is_not_supported_by_this_runtime'", output)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--compiler-dir", required=True)
    known, rest = parser.parse_known_args()
    C51 = os.path.join(known.compiler_dir, "C51.exe")
    unittest.main(argv=[sys.argv[0]] + rest)
