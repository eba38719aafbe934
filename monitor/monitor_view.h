// What the monitor shows and what its keys do, apart from any terminal: the
// program's instruction list with the live state of the devices on each
// line, a table of every device the program uses, a status line and a key
// line. The terminal only draws the lines and turns key presses into Keys.
#pragma once

#include "fxport/fx_address_map.h"
#include "monitor/device_values.h"
#include "monitor/read_plan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::monitor {

// Keys: printable characters as themselves, the rest as these.
enum Key : int {
    kKeyCtrlC = 3,
    kKeyBackspace = 8,
    kKeyEnter = '\n',
    kKeyEscape = 27,
    kKeyUp = 0x100,
    kKeyDown,
    kKeyLeft,
    kKeyRight,
    kKeyEnd,  // the input has ended
};

// The keys in bytes from a terminal: "ESC [ A" and "ESC O A" are arrows, a
// lone ESC is Escape, CR is Enter, DEL is Backspace.
std::vector<int> KeysFromBytes(std::string_view bytes);

// What a key asks of the board or of the monitor.
struct Action {
    enum Kind { None, Unused, Quit, Force, Write } kind = None;  // Unused: a key the monitor has no use for
    std::uint16_t address = 0;        // Force: the bit address; Write: the first byte
    bool on = false;                  // Force
    std::vector<std::uint8_t> bytes;  // Write
    std::string what;                 // "set M0", "D100 = 5": for the status line

    static Action Of(Kind kind) {
        Action action;
        action.kind = kind;
        return action;
    }
};

class MonitorView {
public:
    // `listing`: the program's rows as `vorel list` prints them.
    MonitorView(std::string title, std::vector<std::string> listing);

    const std::vector<fxport::Device>& Devices() const { return m_devices; }
    // The reads that bring every device up to date.
    const std::vector<ByteRange>& Plan() const { return m_plan; }
    ByteImage& Image() { return m_image; }

    void SetStatus(std::string text) { m_status = std::move(text); }
    // Keys the caller handles itself, shown after the monitor's own.
    void SetExtraKeyHelp(std::string text) { m_extraHelp = std::move(text); }
    // Says how often the values were read in the last second, in the title line.
    void SetRefreshRate(int perSecond) { m_rate = perSecond; }

    Action HandleKey(int key);
    // The screen, at most `height` lines of at most `width` columns.
    std::vector<std::string> Render(int width, int height);

    std::size_t Selected() const { return m_selected; }

private:
    enum class Entry { None, Word, GoTo };
    Action EntryKey(int key);
    void Select(std::ptrdiff_t index);
    std::string ListingRow(std::size_t line) const;

    std::string m_title;
    std::vector<std::string> m_listing;
    std::vector<std::vector<std::size_t>> m_lineDevices;  // per listing line, indices into m_devices
    std::vector<fxport::Device> m_devices;
    std::vector<ByteRange> m_plan;
    ByteImage m_image;
    std::size_t m_selected = 0;
    int m_tableRows = 1;  // rows of the device table as last drawn: Left/Right move by a column
    Entry m_entry = Entry::None;
    std::string m_typed;
    std::string m_status;
    std::string m_extraHelp;
    int m_rate = 0;
};

}  // namespace vorel::monitor
