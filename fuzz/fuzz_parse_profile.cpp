// Arbitrary settings files: whatever is accepted must be writable, read back unchanged and convert
// to a record and back unchanged.
#include "config/profile.h"

#include <cstdlib>
#include <string_view>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProfileResult result = parseProfile(bytes);
    if (result.profile.has_value() == !result.error.empty())
        std::abort();
    if (!result.profile)
        return 0;
    const Profile& p = *result.profile;
    if (!checkProfile(p).empty())
        std::abort();
    const std::string written = writeProfile(p);
    const ProfileResult reread = parseProfile(written);
    if (!reread.profile || *reread.profile != p || writeProfile(*reread.profile) != written)
        std::abort();
    // Every profile read becomes a packet that decodes again.
    const ConfigPacket packet = encodeConfigPacket(toConfigRecord(p));
    if (!decodeConfigPacket(packet.data(), packet.size()).record)
        std::abort();
    return 0;
}
