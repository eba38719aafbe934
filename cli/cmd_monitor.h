// The interactive monitor, for any link to a board: `vorel monitor` runs it
// over the serial port, `vorel sim` over the simulated board's UART.
//
//   int RunMonitor(const std::string& program, fxport::IFxLink& link,
//                  const monitor::Protocol& protocol, const std::string& where,
//                  const MonitorExtraKeys& extra = {});
//
// Reads the program (a .pmw file), then until the user quits: reads the
// devices the program uses from the board over `link` (in `protocol`: the FX
// programming port's, or Modbus RTU), redraws the terminal in place (ANSI; the instruction list with
// each line's live states, a table of the devices, a status line) and
// handles keys: Up/Down/Left/Right choose a device, g goes to one by name,
// s sets and r resets a bit, w writes a value, q (or Ctrl+C, or the end of
// the input) quits. Keys the monitor has no use for go to `extra.onKey`;
// `extra.help` is shown on the key line. `where` names the link in the title
// ("/dev/ttyUSB0", "simulator"). Returns the exit code: 0 after quitting,
// 1 when the program cannot be read. A board that stops answering is shown
// on the status line and read again; it never ends the monitor.
#pragma once

#include "fxport/fx_link.h"
#include "monitor/board_client.h"

#include <functional>
#include <string>

namespace vorel::cli {

struct MonitorExtraKeys {
    // Called, between refreshes, with a key the monitor does not use; true when it was used.
    std::function<bool(int key)> onKey;
    std::string help;  // e.g. "0-7 toggle X0-X7"
};

int RunMonitor(const std::string& program, fxport::IFxLink& link, const monitor::Protocol& protocol,
               const std::string& where, const MonitorExtraKeys& extra = {});

}  // namespace vorel::cli
