"""The board's FX programming port in s51: the image runs with its UART on
two FIFOs (byte-transparent, unlike s51's terminal ports), and frames go
across as a PC tool sends them, 7 data bits with even parity in bit 7."""

import os
import select
import subprocess
import time

XTAL_HZ = 11059200
STX, ETX, ENQ, ACK, NAK = 0x02, 0x03, 0x05, 0x06, 0x15


def with_parity(byte):
    return byte | 0x80 if bin(byte).count("1") % 2 else byte


def frame(body):
    """STX, the command and its hex digits (text), ETX, the sum's two digits."""
    data = body.encode("ascii") + bytes([ETX])
    return bytes([STX]) + data + b"%02X" % (sum(data) & 0xFF)


class SimulatedPort:
    """s51 running hex_path with its UART on FIFOs in work; port[1] (X0-X7) as given."""

    def __init__(self, hex_path, work, inputs=0x00):
        self.work = work
        into, out = os.path.join(work, "uart_in"), os.path.join(work, "uart_out")
        for path in (into, out):
            if os.path.exists(path):
                os.unlink(path)
            os.mkfifo(path)
        # Opened read-write: neither side blocks waiting for the other to open.
        self.into = os.open(into, os.O_RDWR)
        self.out = os.open(out, os.O_RDWR)
        script = os.path.join(work, "s51.txt")
        with open(script, "w") as f:
            # uart_0_cfg 1 1: s51 looks at its input often, else a few bytes a second.
            f.write(f'file "{hex_path}"\nset hardware port[1] 0x{inputs:02x}\nset memory uart_0_cfg 1 1\nrun\n')
        self.s51 = subprocess.Popen(["s51", "-t", "8052", "-X", str(XTAL_HZ), "-S", f"in={into},out={out}", "-C", script],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def send(self, data, parity=True):
        os.write(self.into, bytes(with_parity(b) if parity else b for b in data))

    def receive(self, timeout_s=10.0):
        """One answer: ACK or NAK alone, or STX up to the sum after ETX; b'' when none came.
        Returned with the parity bits checked and taken off."""
        got, end = b"", time.monotonic() + timeout_s
        while time.monotonic() < end:
            if got[:1] in (bytes([ACK]), bytes([NAK])) or (len(got) >= 3 and got[-3] == ETX):
                break
            ready, _, _ = select.select([self.out], [], [], 0.05)
            if ready:
                for byte in os.read(self.out, 256):
                    if bin(byte).count("1") % 2:
                        raise AssertionError(f"the board sent 0x{byte:02X} with odd parity")
                    got += bytes([byte & 0x7F])
        return got

    def ask(self, data, parity=True):
        self.send(data, parity)
        return self.receive()

    def close(self):
        self.s51.kill()
        self.s51.wait()
        os.close(self.into)
        os.close(self.out)


def data_of(answer):
    """The bytes of a read's answer, its sum checked; None when it is not one."""
    if len(answer) < 4 or answer[0] != STX or answer[-3] != ETX:
        return None
    body = answer[1:-2]
    if b"%02X" % (sum(body) & 0xFF) != answer[-2:]:
        return None
    return bytes.fromhex(body[:-1].decode("ascii"))
