"""The program file `vorel asm` makes of an instruction list, for the scripts
that build generated or example ladders."""

import os
import subprocess


class AsmError(Exception):
    pass


def assemble(vorel, text, work, name="program"):
    """Writes text to work/name.il, assembles it with `vorel asm` and returns
    the bytes of work/name.pmw; raises AsmError with vorel's messages."""
    source = os.path.join(work, name + ".il")
    program = os.path.join(work, name + ".pmw")
    with open(source, "w", encoding="utf-8") as f:
        f.write(text)
    run = subprocess.run([vorel, "asm", source, "-o", program], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        raise AsmError(run.stderr.strip() or f"vorel asm ended with status {run.returncode}")
    with open(program, "rb") as f:
        return f.read()
