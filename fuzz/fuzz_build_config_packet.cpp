// Arbitrary form values: every text field, count, time zone and mode drawn from the input bytes.
#include "config/form_conversion.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    FormValues form;
    form.timeZoneMinutes =
        timeZoneOffsets()[in.ConsumeIntegralInRange<std::size_t>(0, timeZoneOffsets().size() - 1)];
    form.phoneCount = in.ConsumeIntegral<int>();
    form.addressMode = static_cast<AddressMode>(in.ConsumeIntegral<std::uint8_t>());
    for (std::uint8_t& octet : form.address)
        octet = in.ConsumeIntegral<std::uint8_t>();
    form.prefix = in.ConsumeIntegralInRange(8, 30);
    for (std::uint8_t& octet : form.gateway)
        octet = in.ConsumeIntegral<std::uint8_t>();
    form.phones.resize(in.ConsumeIntegralInRange<std::size_t>(0, 6));
    for (std::string& phone : form.phones)
        phone = in.ConsumeRandomLengthString(16);
    form.screenOff = in.ConsumeRemainingBytesAsString();

    const FormResult result = profileFromForm(form);
    // Settings come out exactly when neither a phone row nor the static address refuses them.
    const bool refused =
        result.phone.problem != PhoneProblem::None || result.address != StaticAddressProblem::None;
    if (result.profile.has_value() == refused)
        std::abort();
    if (!result.profile)
        return 0;
    // Whatever the form gives can be written to a settings file and read back unchanged.
    if (!checkProfile(*result.profile).empty())
        std::abort();
    const ProfileResult reread = parseProfile(writeProfile(*result.profile));
    if (!reread.profile || *reread.profile != *result.profile)
        std::abort();
    const ConfigPacket packet = encodeConfigPacket(toConfigRecord(*result.profile));
    const DecodeResult decoded = decodeConfigPacket(packet.data(), packet.size());
    if (!decoded.record)
        std::abort();
    const ConfigRecord& r = *decoded.record;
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
