#include "monitor/monitor_view.h"

#include "monitor/program_devices.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace vorel::monitor {
namespace {

// The table lists the devices by kind, in this order, then by number.
constexpr std::string_view kTableOrder = "XYMSTCD";

enum class Command { Previous, Next, PreviousColumn, NextColumn, Set, Reset, Write, GoTo, Quit };

struct KeyRow {
    int key;
    Command command;
};
constexpr KeyRow kKeys[] = {
    {kKeyUp, Command::Previous},      {'k', Command::Previous},       {kKeyDown, Command::Next},
    {'j', Command::Next},             {kKeyLeft, Command::PreviousColumn}, {'h', Command::PreviousColumn},
    {kKeyRight, Command::NextColumn}, {'l', Command::NextColumn},     {'s', Command::Set},
    {'r', Command::Reset},            {'w', Command::Write},          {'g', Command::GoTo},
    {'q', Command::Quit},             {kKeyCtrlC, Command::Quit},     {kKeyEnd, Command::Quit},
};

constexpr const char* kKeyHelp = "arrows choose  g go to  s set  r reset  w write  q quit";
constexpr int kCellWidth = 20;
constexpr int kMarkColumn = 50;  // where a listing row's device values start

struct Sequence {
    char final;
    int key;
};
constexpr Sequence kArrows[] = {{'A', kKeyUp}, {'B', kKeyDown}, {'C', kKeyRight}, {'D', kKeyLeft}};

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool TableBefore(const fxport::Device& a, const fxport::Device& b) {
    const auto rank = [](const fxport::Device& d) { return kTableOrder.find(d.letter); };
    return rank(a) != rank(b) ? rank(a) < rank(b) : a.number < b.number;
}

std::string Fit(std::string text, int width) {
    if (width >= 0 && text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
    return text;
}

std::string PadTo(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::vector<int> KeysFromBytes(std::string_view bytes) {
    std::vector<int> keys;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == 27 && at + 2 < bytes.size() && (bytes[at + 1] == '[' || bytes[at + 1] == 'O')) {
            // ESC [ parameters final: an arrow, or a key the monitor has no use for (Page Up: ESC [ 5 ~).
            std::size_t final = at + 2;
            while (final + 1 < bytes.size() && (Digit(bytes[final]) || bytes[final] == ';')) ++final;
            const auto arrow = std::find_if(std::begin(kArrows), std::end(kArrows),
                                            [&](const Sequence& s) { return s.final == bytes[final]; });
            if (arrow != std::end(kArrows)) keys.push_back(arrow->key);
            at = final;
            continue;
        }
        keys.push_back(c == '\r' ? int{kKeyEnter} : c == 127 ? int{kKeyBackspace} : static_cast<unsigned char>(c));
    }
    return keys;
}

MonitorView::MonitorView(std::string title, std::vector<std::string> listing)
    : m_title(std::move(title)), m_listing(std::move(listing)) {
    std::vector<std::vector<fxport::Device>> named;
    for (const std::string& line : m_listing) {
        named.push_back(DevicesInText(line));
        for (const fxport::Device& device : named.back())
            if (std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end()) m_devices.push_back(device);
    }
    std::sort(m_devices.begin(), m_devices.end(), TableBefore);
    for (const auto& devices : named) {
        std::vector<std::size_t> indices;
        for (const fxport::Device& device : devices)
            indices.push_back(static_cast<std::size_t>(std::find(m_devices.begin(), m_devices.end(), device) - m_devices.begin()));
        m_lineDevices.push_back(std::move(indices));
    }
    std::vector<std::uint16_t> bytes;
    for (const fxport::Device& device : m_devices)
        for (std::uint16_t address : BytesOf(device)) bytes.push_back(address);
    m_plan = PlanReads(bytes);
}

void MonitorView::Select(std::ptrdiff_t index) {
    if (m_devices.empty()) return;
    m_selected = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_devices.size()) - 1));
}

Action MonitorView::HandleKey(int key) {
    if (m_entry != Entry::None) return EntryKey(key);
    const auto row = std::find_if(std::begin(kKeys), std::end(kKeys), [key](const KeyRow& r) { return r.key == key; });
    if (row == std::end(kKeys)) return Action::Of(Action::Unused);
    const auto at = static_cast<std::ptrdiff_t>(m_selected);
    const fxport::Device* device = m_devices.empty() ? nullptr : &m_devices[m_selected];
    switch (row->command) {
        case Command::Previous: Select(at - 1); break;
        case Command::Next: Select(at + 1); break;
        case Command::PreviousColumn: Select(at - m_tableRows); break;
        case Command::NextColumn: Select(at + m_tableRows); break;
        case Command::Set:
        case Command::Reset: {
            if (!device) break;
            const auto bit = fxport::BitAddress({device->letter, device->number, false});
            if (!bit) {
                m_status = fxport::DeviceName(*device) + " is no bit: w writes its value";
                break;
            }
            const bool on = row->command == Command::Set;
            return {Action::Force, *bit, on, {}, (on ? "set " : "reset ") + fxport::DeviceName(*device)};
        }
        case Command::Write:
            if (!device) break;
            if (!HasWord(*device)) {
                m_status = fxport::DeviceName(*device) + " has no value: s sets it, r resets it";
                break;
            }
            m_entry = Entry::Word;
            m_typed.clear();
            break;
        case Command::GoTo:
            m_entry = Entry::GoTo;
            m_typed.clear();
            break;
        case Command::Quit: return Action::Of(Action::Quit);
    }
    return {};
}

Action MonitorView::EntryKey(int key) {
    if (key == kKeyCtrlC || key == kKeyEnd) return Action::Of(Action::Quit);
    if (key == kKeyEscape) {
        m_entry = Entry::None;
        return {};
    }
    if (key == kKeyBackspace) {
        if (!m_typed.empty()) m_typed.pop_back();
        return {};
    }
    if (key != kKeyEnter) {
        if (key > ' ' && key < 127) m_typed += static_cast<char>(std::toupper(key));
        return {};
    }
    const Entry entry = std::exchange(m_entry, Entry::None);
    if (entry == Entry::GoTo) {
        const auto device = fxport::ParseDevice(m_typed);
        const auto found = device ? std::find(m_devices.begin(), m_devices.end(), *device) : m_devices.end();
        if (found == m_devices.end()) {
            m_status = m_typed + " is not used by the program";
            return {};
        }
        m_selected = static_cast<std::size_t>(found - m_devices.begin());
        return {};
    }
    const fxport::Device& device = m_devices[m_selected];
    std::string error;
    auto write = WordWriteOf(device, m_typed, error);
    if (!write) {
        m_status = error;
        return {};
    }
    return {Action::Write, write->address, false, std::move(write->bytes), fxport::DeviceName(device) + " = " + m_typed};
}

std::string MonitorView::ListingRow(std::size_t line) const {
    const std::vector<std::size_t>& devices = m_lineDevices[line];
    // The line's contact or coil: lit when on.
    std::string mark = "   ";
    if (!devices.empty() && HasBit(m_devices[devices.front()])) {
        const auto bit = m_image.Bit(m_devices[devices.front()]);
        mark = bit ? (*bit ? "[*]" : "[ ]") : "[?]";
    }
    std::string row = mark + m_listing[line];
    if (devices.empty()) return row;
    row = PadTo(row, kMarkColumn);
    for (std::size_t index : devices)
        row += "  " + fxport::DeviceName(m_devices[index]) + "=" + m_image.Text(m_devices[index]);
    return row;
}

std::vector<std::string> MonitorView::Render(int width, int height) {
    std::vector<std::string> screen;
    screen.push_back(Fit(m_title + (m_rate > 0 ? "  " + std::to_string(m_rate) + " refreshes/s" : ""), width));

    // Bottom up: the key line, the status line, the table, its heading; the listing gets the rest.
    const int columns = std::max(1, width / kCellWidth);
    const int fixed = 4;  // title, heading, status, keys
    const int neededRows = static_cast<int>((m_devices.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    m_tableRows = std::clamp(neededRows, 1, std::max(1, (height - fixed) / 2));
    const int listingRows = std::max(0, height - fixed - m_tableRows);

    // The listing scrolls to the chosen device's first line.
    std::size_t first = 0;
    for (std::size_t line = 0; line < m_lineDevices.size(); ++line) {
        const auto& devices = m_lineDevices[line];
        if (std::find(devices.begin(), devices.end(), m_selected) != devices.end()) {
            first = line > static_cast<std::size_t>(listingRows / 2) ? line - static_cast<std::size_t>(listingRows / 2) : 0;
            break;
        }
    }
    first = std::min(first, m_listing.size() > static_cast<std::size_t>(listingRows) ? m_listing.size() - static_cast<std::size_t>(listingRows) : 0);
    for (int i = 0; i < listingRows; ++i) {
        const std::size_t line = first + static_cast<std::size_t>(i);
        screen.push_back(line < m_listing.size() ? Fit(ListingRow(line), width) : std::string());
    }

    screen.push_back(Fit("-- " + std::to_string(m_devices.size()) + " devices " + std::string(static_cast<std::size_t>(std::max(0, width - 20)), '-'), width));
    // The table scrolls by whole rows to keep the chosen device in sight.
    const std::size_t rows = static_cast<std::size_t>(m_tableRows);
    const std::size_t perPage = rows * static_cast<std::size_t>(columns);
    const std::size_t pageStart = perPage == 0 ? 0 : (m_selected / rows >= static_cast<std::size_t>(columns) ? (m_selected / rows - static_cast<std::size_t>(columns) + 1) * rows : 0);
    for (std::size_t r = 0; r < rows; ++r) {
        std::string line;
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
            const std::size_t index = pageStart + c * rows + r;
            if (index >= m_devices.size()) break;
            const std::string cell = (index == m_selected ? ">" : " ") + fxport::DeviceName(m_devices[index]) + " " + m_image.Text(m_devices[index]);
            line += PadTo(cell, kCellWidth);
        }
        screen.push_back(Fit(line, width));
    }

    if (m_entry == Entry::Word)
        screen.push_back(Fit("write " + fxport::DeviceName(m_devices[m_selected]) + " = " + m_typed + "_   (Enter writes, Esc cancels)", width));
    else if (m_entry == Entry::GoTo)
        screen.push_back(Fit("go to " + m_typed + "_   (Enter goes, Esc cancels)", width));
    else
        screen.push_back(Fit(m_status, width));
    screen.push_back(Fit(std::string(kKeyHelp) + (m_extraHelp.empty() ? "" : "  " + m_extraHelp), width));
    return screen;
}

}  // namespace vorel::monitor
