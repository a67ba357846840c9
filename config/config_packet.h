#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

// The UDP port the device announces itself to and is answered from.
constexpr std::uint16_t kDevicePort = 5135;

constexpr std::size_t kConfigPacketSize = 95;
constexpr std::size_t kPhoneSlots = 5;
constexpr std::size_t kPhoneLength = 10;
constexpr std::int32_t kTimeZoneOffsetGmt8 = 28800;

using ConfigPacket = std::array<std::uint8_t, kConfigPacketSize>;
using PhoneNumber = std::array<std::uint8_t, kPhoneLength>;
using Ipv4Octets = std::array<std::uint8_t, 4>;

// The address-mode byte. Received packets may carry any byte, so a record can hold values beyond
// these two (the underlying type keeps every byte representable).
enum class AddressMode : std::uint8_t { Static = 0, Dhcp = 1 };

// Every setting the device receives. Slots at or beyond phoneCount are not sent.
struct ConfigRecord {
    std::uint8_t timeZoneFlag = 1;
    std::int32_t timeZoneOffset = kTimeZoneOffsetGmt8;
    std::uint8_t screenOff = 0;
    std::uint8_t phoneCount = 0;
    std::array<PhoneNumber, kPhoneSlots> phones{};
    AddressMode addressMode = AddressMode::Static;
    Ipv4Octets address{};
    std::uint8_t prefixLength = 0;
    Ipv4Octets gateway{};

    bool operator==(const ConfigRecord& other) const;
    bool operator!=(const ConfigRecord& other) const { return !(*this == other); }
};

ConfigPacket encodeConfigPacket(const ConfigRecord& record);

// Sum of bytes 21..93 modulo 256: the packet code and reserved bytes are not covered.
std::uint8_t configChecksum(const std::uint8_t* packet);

struct DecodeResult {
    std::optional<ConfigRecord> record;
    std::string error; // set exactly when record is empty
};

// Parses a received datagram back into a record; refuses anything the encoder could not have made
// at the framing level (length, packet code, trailer, checksum, phone count above five).
DecodeResult decodeConfigPacket(const std::uint8_t* data, std::size_t size);

} // namespace quorvane
