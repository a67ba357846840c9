#include "config/config_packet.h"
#include "tests/hex_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

PhoneNumber phoneNumber(const char (&digits)[11])
{
    PhoneNumber phone{};
    std::copy(digits, digits + 10, phone.begin());
    return phone;
}

ConfigRecord dhcpRecord(std::uint8_t screenOff)
{
    ConfigRecord r;
    r.screenOff = screenOff;
    r.addressMode = AddressMode::Dhcp;
    return r;
}

struct Vector {
    const char* name;
    ConfigRecord record;
    const char* bytes;
};

std::vector<Vector> vectors()
{
    ConfigRecord staticOnePhone;
    staticOnePhone.screenOff = 60;
    staticOnePhone.phoneCount = 1;
    staticOnePhone.phones[0] = phoneNumber("0123456789");
    staticOnePhone.address = {192, 168, 1, 10};
    staticOnePhone.prefixLength = 24;
    staticOnePhone.gateway = {192, 168, 1, 1};

    ConfigRecord fivePhones = dhcpRecord(0);
    fivePhones.phoneCount = 5;
    const char* numbers[] = {"0911111111", "0922222222", "0933333333", "0944444444", "12345     "};
    for (std::size_t i = 0; i < 5; ++i)
        std::copy(numbers[i], numbers[i] + 10, fivePhones.phones[i].begin());

    // Slots at or beyond the count are never sent, whatever the record holds.
    ConfigRecord hiddenSlot = dhcpRecord(60);
    hiddenSlot.phones[0] = phoneNumber("0123456789");

    ConfigRecord negativeOffset = dhcpRecord(0);
    negativeOffset.timeZoneOffset = -1;

    return {
        {"fresh window", dhcpRecord(60), "82 00x20 01 80 70 00 00 3C 00 00x55 01 00x9 55 83"},
        {"static address and one phone", staticOnePhone,
         "82 00x20 01 80 70 00 00 3C 01 30 31 32 33 34 35 36 37 38 39 00 00x44 "
         "00 C0 A8 01 0A 18 C0 A8 01 01 55 85"},
        {"screen off 255 wraps the sum", dhcpRecord(255),
         "82 00x20 01 80 70 00 00 FF 00 00x55 01 00x9 55 46"},
        {"five phones, padded last", fivePhones,
         "82 00x20 01 80 70 00 00 00 05 "
         "30 39 31 31 31 31 31 31 31 31 00 30 39 32 32 32 32 32 32 32 32 00 "
         "30 39 33 33 33 33 33 33 33 33 00 30 39 34 34 34 34 34 34 34 34 00 "
         "31 32 33 34 35 20 20 20 20 20 00 01 00x9 55 DF"},
        {"slot beyond the count stays zero", hiddenSlot,
         "82 00x20 01 80 70 00 00 3C 00 00x55 01 00x9 55 83"},
        {"offset is signed little-endian", negativeOffset,
         "82 00x20 01 FF FF FF FF 00 00 00x55 01 00x9 55 53"},
    };
}

} // namespace

TEST(ConfigPacket, EncodesKnownVectors)
{
    for (const Vector& v : vectors()) {
        SCOPED_TRACE(v.name);
        const ConfigPacket packet = encodeConfigPacket(v.record);
        const std::vector<std::uint8_t> expected = hexBytes(v.bytes);
        ASSERT_EQ(expected.size(), kConfigPacketSize);
        EXPECT_EQ(std::vector<std::uint8_t>(packet.begin(), packet.end()), expected);
        const DecodeResult decoded = decodeConfigPacket(packet.data(), packet.size());
        ASSERT_TRUE(decoded.record) << decoded.error;
    }
}

TEST(ConfigPacket, ChecksumIgnoresCodeAndReservedBytes)
{
    ConfigPacket packet = encodeConfigPacket(dhcpRecord(60));
    for (std::size_t i = 0; i <= 20; ++i)
        packet[i] = 0xA5;
    EXPECT_EQ(configChecksum(packet.data()), 0x83);
    packet[21] ^= 1;
    EXPECT_NE(configChecksum(packet.data()), 0x83);
}

TEST(ConfigPacket, DecodeRefusesBadFraming)
{
    const ConfigPacket good = encodeConfigPacket(dhcpRecord(60));
    struct Case {
        const char* name;
        std::size_t index; // byte to change, or the length to use when length is true
        std::uint8_t value;
        bool length;
        const char* reason;
    };
    const Case cases[] = {
        {"too short", 94, 0, true, "wrong length"},
        {"too long", 96, 0, true, "wrong length"},
        {"empty", 0, 0, true, "wrong length"},
        {"packet code", 0, 0x02, false, "wrong packet code"},
        {"trailer", 93, 0x54, false, "wrong trailer"},
        {"checksum", 94, 0x84, false, "wrong checksum"},
        {"field changed, checksum kept", 26, 61, false, "wrong checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes(good.begin(), good.end());
        if (c.length)
            bytes.resize(c.index);
        else
            bytes[c.index] = c.value;
        const DecodeResult r = decodeConfigPacket(bytes.data(), bytes.size());
        EXPECT_FALSE(r.record);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }

    ConfigPacket sixPhones = good;
    sixPhones[27] = 6;
    sixPhones[94] = configChecksum(sixPhones.data());
    EXPECT_FALSE(decodeConfigPacket(sixPhones.data(), sixPhones.size()).record);
}

TEST(ConfigPacket, RoundTripsGeneratedRecords)
{
    std::mt19937 random(20261214);
    auto byte = [&random] {
        return static_cast<std::uint8_t>(random());
    };
    for (int n = 0; n < 20000; ++n) {
        ConfigRecord r;
        r.timeZoneFlag = byte();
        r.timeZoneOffset = static_cast<std::int32_t>(random());
        r.screenOff = byte();
        r.phoneCount = static_cast<std::uint8_t>(random() % 6);
        for (std::size_t slot = 0; slot < r.phoneCount; ++slot) {
            for (auto& c : r.phones[slot])
                c = byte();
        }
        r.addressMode = static_cast<AddressMode>(byte());
        r.address = {byte(), byte(), byte(), byte()};
        r.prefixLength = byte();
        r.gateway = {byte(), byte(), byte(), byte()};
        const ConfigPacket packet = encodeConfigPacket(r);
        const DecodeResult decoded = decodeConfigPacket(packet.data(), packet.size());
        ASSERT_TRUE(decoded.record) << decoded.error;
        ASSERT_EQ(*decoded.record, r) << "record " << n;
    }
}
