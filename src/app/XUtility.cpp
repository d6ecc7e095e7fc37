/*
 * Gives the scripts hashing, GUIDs, Base64 and a few casts of animation event data as plain
 * functions. Describe registers them under the names scripts call and then hands over to
 * DescribeSceneHelpers for those that act on scene objects. Nothing here keeps state between
 * calls.
 */
#include "app/XUtility.h"

#include "combat/config/XBoxAttackCheckPointObject.h"
#include "combat/config/XMoveCurve.h"
#include "common/Hashes.h"
#include "common/MemoryClass.h"
#include "common/XCrc32.h"
#include "engine/core/Digest.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

/// A Lua string is text; bytes as such are an array of numbers.
using Bytes = std::vector<uint8_t>;

// The view borrows the array's memory, so it must not outlive the array. The lambdas below use it
// only within one call.
std::string_view ViewOf(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void XUtility::Describe(Class<XUtility>& c) {
    c.Base<Component>()
        .Function("ComputeFileChecksum", &Hashes::ComputeFileChecksum)
        .Function("HashString", &Hashes::HashString)
        .Function("Md5Sum", &Hashes::Md5Sum)
        .Function("Md5Sum", [](const Bytes& bytes) { return Digest::Md5(ViewOf(bytes)); })
        .Function("CrcHash", &Hashes::CrcHash)
        .Function("CrcHash", [](const Bytes& bytes) { return XCrc32::Compute(ViewOf(bytes)); })
        .Function("ArrayToList", [](std::vector<std::string> array) { return array; })
        .Function("IsLowMemoryDevice", &IsLowMemoryDevice)
        .Function("ToMoveCurve", [](const AnimationEvent& e) { return Cast<XMoveCurve>(e.objectParameter); })
        .Function("ToHeroAttackCheckPoint", &XBoxAttackCheckPointObject::FromEvent)
        .Function("GUID", &GUID)
        .Function("Base64ToString", &Base64ToString)
        .Function("StringToBase64String", &Digest::ToBase64);
    DescribeSceneHelpers(c);
}

std::string XUtility::GUID() {
    std::string bytes = Digest::RandomBytes(16);
    // Version 4, variant 1.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so this byte's first hex digit is 8, 9, a
    // or b.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = Digest::ToHex(bytes);
    // Goes from right to left, so that no hyphen shifts a position still to come. The 32 digits
    // end up in groups of 8, 4, 4, 4 and 12.
    for (const size_t at : {20, 16, 12, 8}) text.insert(at, "-");
    return text;
}

std::string XUtility::Base64ToString(std::string_view text) {
    return Text::ToUtf8(Text::ToUtf32(Digest::FromBase64(text)));
}

}  // namespace ringside
