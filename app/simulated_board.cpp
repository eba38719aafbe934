#include "simulated_board.h"

#include "sim/sim_board.h"

namespace vorel::app {

std::unique_ptr<SimulatedBoard> SimulatedBoard::Start(const std::string& hexPath, const std::string& boardMapText,
                                                      std::string& error) {
    const sim::SimBoardRead board = sim::ReadSimBoard(boardMapText);
    if (!board.error.empty()) {
        error = board.error;
        return nullptr;
    }
    auto session = sim::S51Session::Start({.image = hexPath, .board = board.board}, error);
    if (!session) return nullptr;
    return std::unique_ptr<SimulatedBoard>(new SimulatedBoard(std::move(session)));
}

}  // namespace vorel::app
