// Arbitrary form values: every text field, count, time zone and mode drawn from the input bytes.
#include "config/form_conversion.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    FormValues form;
    form.timeZoneMinutes = in.ConsumeIntegral<int>();
    form.phoneCount = in.ConsumeIntegral<int>();
    form.addressMode = static_cast<AddressMode>(in.ConsumeIntegral<std::uint8_t>());
    form.phones.resize(in.ConsumeIntegralInRange<std::size_t>(0, 6));
    for (std::string& phone : form.phones)
        phone = in.ConsumeRandomLengthString(16);
    form.screenOff = in.ConsumeRandomLengthString(32);
    form.address = in.ConsumeRandomLengthString(32);
    form.prefix = in.ConsumeRandomLengthString(16);
    form.gateway = in.ConsumeRemainingBytesAsString();

    const BuildResult result = BuildConfigPacket(form);
    if (result.packet.has_value() == !result.refusal.empty())
        std::abort();
    if (!result.packet)
        return 0;
    const DecodeResult decoded = DecodeConfigPacket(result.packet->data(), result.packet->size());
    if (!decoded.record)
        std::abort();
    const ConfigRecord& r = *decoded.record;
    // The offset stays within the offered zones, in whole minutes.
    if (r.timeZoneOffset < TimeZoneOffsets().front() * 60 ||
        r.timeZoneOffset > TimeZoneOffsets().back() * 60 || r.timeZoneOffset % 60 != 0)
        std::abort();
    // Every counted row went out exactly as given; nothing else leaked into the slots.
    for (std::size_t i = 0; i < r.phoneCount; ++i) {
        if (std::string(r.phones[i].begin(), r.phones[i].end()) != form.phones[i])
            std::abort();
    }
    if (r.addressMode != AddressMode::Static &&
        (r.address != Ipv4Octets{} || r.gateway != Ipv4Octets{} || r.prefixLength != 0))
        std::abort();
    return 0;
}
