#include "config/config_packet.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr std::uint8_t kPacketCode = 0x82;
constexpr std::uint8_t kTrailer = 0x55;

// Byte offsets of the wire format.
constexpr std::size_t kTimeZoneFlagAt = 21;
constexpr std::size_t kTimeZoneOffsetAt = 22;
constexpr std::size_t kScreenOffAt = 26;
constexpr std::size_t kPhoneCountAt = 27;
constexpr std::size_t kPhonesAt = 28;
// One byte more than a number, left zero by the encoder. Five slots of 11 bytes from offset 28 end
// at 82, just before the address mode.
constexpr std::size_t kPhoneSlotSize = kPhoneLength + 1;
constexpr std::size_t kAddressModeAt = 83;
constexpr std::size_t kAddressAt = 84;
constexpr std::size_t kPrefixAt = 88;
constexpr std::size_t kGatewayAt = 89;
constexpr std::size_t kTrailerAt = 93;
constexpr std::size_t kChecksumAt = 94;

std::size_t usedSlots(std::uint8_t phoneCount)
{
    return std::min<std::size_t>(phoneCount, kPhoneSlots);
}

} // namespace

bool ConfigRecord::operator==(const ConfigRecord& o) const
{
    return timeZoneFlag == o.timeZoneFlag && timeZoneOffset == o.timeZoneOffset &&
           screenOff == o.screenOff && phoneCount == o.phoneCount && phones == o.phones &&
           addressMode == o.addressMode && address == o.address && prefixLength == o.prefixLength &&
           gateway == o.gateway;
}

std::uint8_t configChecksum(const std::uint8_t* packet)
{
    unsigned sum = 0;
    for (std::size_t i = kTimeZoneFlagAt; i <= kTrailerAt; ++i)
        sum += packet[i];
    return static_cast<std::uint8_t>(sum);
}

ConfigPacket encodeConfigPacket(const ConfigRecord& record)
{
    ConfigPacket p{};
    p[0] = kPacketCode;
    p[kTimeZoneFlagAt] = record.timeZoneFlag;
    const auto offset = static_cast<std::uint32_t>(record.timeZoneOffset);
    for (std::size_t i = 0; i < 4; ++i)
        p[kTimeZoneOffsetAt + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    p[kScreenOffAt] = record.screenOff;
    p[kPhoneCountAt] = record.phoneCount;
    for (std::size_t slot = 0; slot < usedSlots(record.phoneCount); ++slot)
        std::copy(record.phones[slot].begin(), record.phones[slot].end(),
                  p.begin() + kPhonesAt + slot * kPhoneSlotSize);
    p[kAddressModeAt] = static_cast<std::uint8_t>(record.addressMode);
    std::copy(record.address.begin(), record.address.end(), p.begin() + kAddressAt);
    p[kPrefixAt] = record.prefixLength;
    std::copy(record.gateway.begin(), record.gateway.end(), p.begin() + kGatewayAt);
    p[kTrailerAt] = kTrailer;
    p[kChecksumAt] = configChecksum(p.data());
    return p;
}

DecodeResult decodeConfigPacket(const std::uint8_t* data, std::size_t size)
{
    auto refuse = [](std::string why) {
        return DecodeResult{std::nullopt, std::move(why)};
    };
    if (data == nullptr || size != kConfigPacketSize)
        return refuse("wrong length: " + std::to_string(size) + " bytes, expected " +
                      std::to_string(kConfigPacketSize));
    if (data[0] != kPacketCode)
        return refuse("wrong packet code: " + std::to_string(data[0]) + ", expected " +
                      std::to_string(kPacketCode));
    if (data[kTrailerAt] != kTrailer)
        return refuse("wrong trailer byte: " + std::to_string(data[kTrailerAt]) + ", expected " +
                      std::to_string(kTrailer));
    if (data[kChecksumAt] != configChecksum(data))
        return refuse("wrong checksum: " + std::to_string(data[kChecksumAt]) + ", expected " +
                      std::to_string(configChecksum(data)));
    if (data[kPhoneCountAt] > kPhoneSlots)
        return refuse("phone count " + std::to_string(data[kPhoneCountAt]) + " is above " +
                      std::to_string(kPhoneSlots));

    ConfigRecord r;
    r.timeZoneFlag = data[kTimeZoneFlagAt];
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < 4; ++i)
        offset |= std::uint32_t{data[kTimeZoneOffsetAt + i]} << (8 * i);
    r.timeZoneOffset = static_cast<std::int32_t>(offset);
    r.screenOff = data[kScreenOffAt];
    r.phoneCount = data[kPhoneCountAt];
    for (std::size_t slot = 0; slot < r.phoneCount; ++slot)
        std::copy_n(data + kPhonesAt + slot * kPhoneSlotSize, kPhoneLength, r.phones[slot].begin());
    r.addressMode = static_cast<AddressMode>(data[kAddressModeAt]);
    std::copy_n(data + kAddressAt, 4, r.address.begin());
    r.prefixLength = data[kPrefixAt];
    std::copy_n(data + kGatewayAt, 4, r.gateway.begin());
    return DecodeResult{r, {}};
}

} // namespace quorvane
