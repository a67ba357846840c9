// Arbitrary datagrams: whatever the decoder accepts must re-encode to the same checked fields.
#include "config/config_packet.h"

#include <cstdlib>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const DecodeResult decoded = decodeConfigPacket(data, size);
    if (decoded.record.has_value() == !decoded.error.empty())
        std::abort();
    if (!decoded.record)
        return 0;
    if (decodeConfigPacket(encodeConfigPacket(*decoded.record).data(), kConfigPacketSize).record !=
        decoded.record)
        std::abort();
    return 0;
}
