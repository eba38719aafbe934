#include "monitor/board_client.h"

#include "monitor/fx_client.h"
#include "monitor/modbus_client.h"

namespace vorel::monitor {

std::unique_ptr<IBoardClient> MakeClient(fxport::IFxLink& link, const Protocol& protocol, ClientOptions options) {
    if (protocol.modbus) return std::make_unique<ModbusClient>(link, ModbusLine{protocol.slave, protocol.baud}, options);
    return std::make_unique<FxClient>(link, options);
}

}  // namespace vorel::monitor
