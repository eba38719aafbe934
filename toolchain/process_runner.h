#pragma once

#include "platform/process.h"

#include <string>
#include <vector>

namespace vorel {

// Starts a program directly (never through a command processor) and waits
// for its end.
class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    virtual ProcessResult Run(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace vorel
