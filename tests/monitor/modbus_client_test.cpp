// The PC's side of the board's Modbus RTU slave: frames byte for byte, the
// FX map's bytes found among coils and registers (the board's own table,
// held against the FX map), and requests against a slave that answers
// right, with an exception, wrongly or not at all.
#include "fake_modbus_slave.h"
#include "fxport/fx_address_map.h"
#include "monitor/modbus_client.h"
#include "monitor/modbus_frames.h"
#include "monitor/modbus_map.h"
#include "runtime/modbus/map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorel::monitor {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t Fx(const char* name, bool value = false) {
    return *fxport::ByteAddress(*fxport::ParseDevice(name, value));
}

// Frames from the Modbus protocol description's example (11 03 00 6B 00 03)
// and worked by hand; CRCs low byte first.
TEST(ModbusFrames, RequestsByteForByte) {
    EXPECT_EQ(modbus::ReadRequest(1, modbus::kReadHoldingRegisters, 0, 1), (Bytes{1, 3, 0, 0, 0, 1, 0x84, 0x0A}));
    EXPECT_EQ(modbus::ReadRequest(0x11, modbus::kReadHoldingRegisters, 0x006B, 3),
              (Bytes{0x11, 3, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87}));
    EXPECT_EQ(modbus::WriteCoilRequest(1, 2053, true), (Bytes{1, 5, 0x08, 0x05, 0xFF, 0x00, 0x9E, 0x5B}));
    const std::uint16_t values[] = {0x000A, 0x0102};
    const Bytes many = modbus::WriteRegistersRequest(1, 1, values);
    EXPECT_EQ(Bytes(many.begin(), many.end() - 2), (Bytes{1, 16, 0, 1, 0, 2, 4, 0x00, 0x0A, 0x01, 0x02}));
    EXPECT_EQ(modbus::Crc16(many), 0);  // the CRC appended leaves nothing over the whole frame
    const std::uint8_t packed[] = {0xCD, 0x01};
    const Bytes coils = modbus::WriteCoilsRequest(1, 19, 10, packed);
    EXPECT_EQ(Bytes(coils.begin(), coils.end() - 2), (Bytes{1, 15, 0, 19, 0, 10, 2, 0xCD, 0x01}));
}

TEST(ModbusFrames, Replies) {
    const Bytes readTwo = modbus::ReadRequest(1, modbus::kReadHoldingRegisters, 100, 2);
    const Bytes force = modbus::WriteCoilRequest(1, 2048, true);
    const auto sealed = [](Bytes frame) {
        const std::uint16_t crc = modbus::Crc16(frame);
        frame.push_back(static_cast<std::uint8_t>(crc));
        frame.push_back(static_cast<std::uint8_t>(crc >> 8));
        return frame;
    };
    const Bytes data = sealed({1, 3, 4, 0x12, 0x34, 0x00, 0x05});
    Bytes wrongCrc = data;
    wrongCrc.back() ^= 0x40;
    struct Case {
        const char* name;
        Bytes request;
        Bytes received;
        modbus::ReplyKind kind;
        Bytes data;
        std::uint8_t exception;
    };
    const Case cases[] = {
        {"two registers", readTwo, data, modbus::ReplyKind::Ok, {0x12, 0x34, 0x00, 0x05}, 0},
        {"the CRC to come", readTwo, Bytes(data.begin(), data.end() - 1), modbus::ReplyKind::Incomplete, {}, 0},
        {"a wrong CRC", readTwo, wrongCrc, modbus::ReplyKind::Garbled, {}, 0},
        {"another slave", readTwo, sealed({2, 3, 4, 0x12, 0x34, 0x00, 0x05}), modbus::ReplyKind::Garbled, {}, 0},
        {"another function", readTwo, sealed({1, 4, 4, 0x12, 0x34, 0x00, 0x05}), modbus::ReplyKind::Garbled, {}, 0},
        {"a count the request did not ask", readTwo, sealed({1, 3, 2, 0x12, 0x34}), modbus::ReplyKind::Garbled, {}, 0},
        {"bytes after the frame", readTwo, [&] { Bytes b = data; b.push_back(0); return b; }(),
         modbus::ReplyKind::Garbled, {}, 0},
        {"exception 02", readTwo, sealed({1, 0x83, 0x02}), modbus::ReplyKind::Exception, {}, 2},
        {"a write echoed", force, force, modbus::ReplyKind::Ok, {}, 0},
        {"a write echoed wrong", force, sealed({1, 5, 0x08, 0x00, 0x00, 0x00}), modbus::ReplyKind::Garbled, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const modbus::Reply reply = modbus::ParseReply(c.received, c.request);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.data, c.data);
        EXPECT_EQ(reply.exception, c.exception);
    }
    EXPECT_EQ(modbus::ExceptionName(2), "02 (illegal data address)");
    EXPECT_EQ(modbus::ExceptionName(0x42), "42");
}

// The board's table against the FX map: every bit area starts at an FX area's
// force address (a whole byte of it) and runs as long, X alone read-only;
// every register area's FX address holds its first device, and it ends in the same area.
TEST(ModbusMap, TheBoardsTableFitsTheFxMap) {
    for (const plc_mb_bit_area& area : plc_mb_bit_areas) {
        SCOPED_TRACE(area.first);
        const auto device = fxport::LocateBit(static_cast<std::uint16_t>(area.first));
        ASSERT_TRUE(device);
        const fxport::Area* fx = fxport::AreaOf(*device);
        EXPECT_EQ(device->number, fx->first);
        EXPECT_EQ(area.first % 8, 0u);
        EXPECT_EQ(area.last - area.first, static_cast<unsigned>(fx->last - fx->first));
        EXPECT_EQ(area.writable != 0, device->letter != 'X');
    }
    unsigned next = 0;
    for (const plc_mb_register_area& area : plc_mb_register_areas) {
        SCOPED_TRACE(area.first);
        EXPECT_EQ(area.first, next);  // one after the other from 0
        next = area.last + 1;
        const auto head = fxport::LocateByte(static_cast<std::uint16_t>(area.fx));
        const auto tail = fxport::LocateByte(static_cast<std::uint16_t>(area.fx + 2 * (area.last - area.first) + 1));
        ASSERT_TRUE(head && tail);
        EXPECT_EQ(head->area, tail->area);
        EXPECT_EQ(head->byteInDevice, 0);
    }
    EXPECT_EQ(next, static_cast<unsigned>(PLC_MB_REGISTERS));
}

TEST(ModbusMap, PiecesOfFxBytes) {
    using modbus::Piece;
    struct Case {
        const char* name;
        std::uint16_t address;
        int bytes;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"D100", Fx("D100"), 2, {{false, 100, 1, Fx("D100")}}},
        {"M0-M15", Fx("M0"), 2, {{true, 2048, 16, Fx("M0")}}},
        {"X and Y: neighbouring areas, one request", Fx("X0"), 64, {{true, 1024, 512, Fx("X0")}}},
        {"S992-S999 and the gap after", Fx("S992"), 4, {{true, 992, 8, Fx("S992")}}},
        {"D7998-D7999", Fx("D7998"), 4, {{false, 7998, 2, Fx("D7998")}}},
        {"T255's and C0's values: two areas", Fx("T255", true), 4,
         {{false, 8447, 1, Fx("T255", true)}, {false, 8448, 1, Fx("C0", true)}}},
        {"D8000, low bytes before it", Fx("D8000"), 2, {{false, 8000, 1, Fx("D8000")}}},
        {"C200: a 32-bit value, two registers", Fx("C200", true), 4, {{false, 8648, 2, Fx("C200", true)}}},
        {"T5's value", Fx("T5", true), 2, {{false, 8197, 1, Fx("T5", true)}}},
        {"an odd byte: the whole word", static_cast<std::uint16_t>(Fx("D1") + 1), 2,
         {{false, 1, 2, Fx("D1")}}},
        {"D8192: no register", Fx("D8192"), 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modbus::PiecesOf(c.address, c.bytes), c.pieces);
    }
}

class ModbusClientTest : public ::testing::Test {
protected:
    ModbusClientTest() {
        slave.address = 7;
        slave.bitAreas.clear();
        for (const plc_mb_bit_area& area : plc_mb_bit_areas)
            slave.bitAreas.emplace_back(static_cast<int>(area.first), static_cast<int>(area.last));
    }
    test::FakeModbusSlave slave;
    // Short waits: the fake answers at once or never.
    ModbusClient client{slave, {7, 9600}, {.attempts = 3, .turnaroundMs = 20, .settleMs = 5}};
};

TEST_F(ModbusClientTest, ReadsWritesAndForcesInFxAddresses) {
    slave.registers[100] = 0x1234;
    slave.coils[1280 + 1] = true;  // Y1
    slave.coils[1024 + 9] = true;  // X11
    Result read = client.Read(Fx("D100"), 2);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data, (Bytes{0x34, 0x12}));  // low byte first, as the FX map keeps words
    read = client.Read(Fx("X10"), 0x20);        // X10-X377 and Y0-Y7: one request
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.front(), 0x02);
    EXPECT_EQ(read.data.back(), 0x02);

    const std::uint8_t words[] = {0x05, 0x00, 0xFF, 0xFF};  // D200 = 5, D201 = -1
    ASSERT_TRUE(client.Write(Fx("D200"), words).ok());
    EXPECT_EQ(slave.registers[200], 5);
    EXPECT_EQ(slave.registers[201], 0xFFFF);
    const std::uint8_t one[] = {0x2A, 0x00};
    ASSERT_TRUE(client.Write(Fx("T3", true), one).ok());
    EXPECT_EQ(slave.registers[8195], 42);
    const std::uint8_t bits[] = {0x81};
    ASSERT_TRUE(client.Write(Fx("M8"), bits).ok());
    EXPECT_TRUE(slave.coils[2048 + 8] && slave.coils[2048 + 15] && !slave.coils[2048 + 9]);

    ASSERT_TRUE(client.Force(*fxport::BitAddress(*fxport::ParseDevice("M5")), true).ok());
    EXPECT_TRUE(slave.coils[2053]);
    ASSERT_TRUE(client.Force(*fxport::BitAddress(*fxport::ParseDevice("M5")), false).ok());
    EXPECT_FALSE(slave.coils[2053]);
}

TEST_F(ModbusClientTest, FaultsAreTriedAgainExceptionsNamedAtOnce) {
    struct Case {
        const char* name;
        std::deque<test::MbFault> faults;
        std::uint16_t address;  // a D100 read unless the case says
        Outcome outcome;
        int attempts;
        std::string error;  // a part of it
    };
    using F = test::MbFault;
    const Case cases[] = {
        {"a wrong CRC once", {F::WrongCrc}, Fx("D100"), Outcome::Ok, 2, ""},
        {"silence once", {F::Silence}, Fx("D100"), Outcome::Ok, 2, ""},
        {"a wrong CRC every time", {F::WrongCrc, F::WrongCrc, F::WrongCrc}, Fx("D100"), Outcome::Garbled, 3, "garbled (3 tries)"},
        {"another slave every time", {F::OtherSlave, F::OtherSlave, F::OtherSlave}, Fx("D100"), Outcome::Garbled, 3, "garbled"},
        {"cut short every time", {F::Cut, F::Cut, F::Cut}, Fx("D100"), Outcome::Garbled, 3, "garbled"},
        {"silence every time", {F::Silence, F::Silence, F::Silence}, Fx("D100"), Outcome::NoAnswer, 3, "did not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slave.faults = c.faults;
        const Result read = client.Read(c.address, 2);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.attempts, c.attempts);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        slave.faults.clear();
    }
}

TEST_F(ModbusClientTest, ExceptionsComeBackNamedWithoutRetries) {
    slave.registerCount = 100;  // D100 up: no register
    struct Case {
        const char* name;
        Bytes request;
        std::string error;
    };
    const Case cases[] = {
        {"an unknown function", {7, 0x41, 0, 0, 0, 1}, "01 (illegal function)"},
        {"a register not there", modbus::ReadRequest(7, modbus::kReadHoldingRegisters, 100, 1), "02 (illegal data address)"},
        {"too many registers", modbus::ReadRequest(7, modbus::kReadHoldingRegisters, 0, 126), "03 (illegal data value)"},
        {"a coil value neither on nor off", {7, 5, 0x08, 0x00, 0x12, 0x34}, "03 (illegal data value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes request = c.request;
        if (request.size() == 6) {
            const std::uint16_t crc = modbus::Crc16(request);
            request.push_back(static_cast<std::uint8_t>(crc));
            request.push_back(static_cast<std::uint8_t>(crc >> 8));
        }
        const int before = slave.requests;
        const Result result = client.Transact(request);
        EXPECT_EQ(result.outcome, Outcome::Exception);
        EXPECT_EQ(slave.requests - before, 1);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

TEST_F(ModbusClientTest, AWriteNoRegisterHoldsIsRefusedUnsent) {
    const std::uint8_t value[] = {1, 0};
    const Result result = client.Write(Fx("D8192"), value);
    EXPECT_EQ(result.outcome, Outcome::Exception);
    EXPECT_NE(result.error.find("no Modbus"), std::string::npos);
    EXPECT_EQ(slave.requests, 0);
}

}  // namespace
}  // namespace vorel::monitor
