// The pass's error lines, "FILE:LINE: error: ..." as compilers write them.
#pragma once

#include <string>
#include <vector>

namespace ladder {

class Diagnostics {
public:
    explicit Diagnostics(std::string shownName) : shown_(std::move(shownName)) {}
    void at(int line, const std::string& message)
    {
        lines_.push_back(shown_ + ":" + std::to_string(line) + ": error: " + message);
    }
    void general(const std::string& message) { lines_.push_back(shown_ + ": error: " + message); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

private:
    std::string shown_;
    std::vector<std::string> lines_;
};

}  // namespace ladder
