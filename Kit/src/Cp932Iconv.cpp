// Code page 932 through iconv. Linux-only: a Windows build replaces this file with one that
// uses the system's own code-page conversion.
#include <iconv.h>

#include <cstdint>
#include <vector>

#include "ShiftJis.h"

namespace kit::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kUnknown = 0xFFFFFFFF;

char32_t ConvertWithIconv(unsigned char lead, unsigned char trail)
{
    static iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return kReplacement;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = trail ? 2 : 1;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset any shift state
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4)
        return kReplacement;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                 static_cast<uint32_t>(out[3]) << 24);
}

} // namespace

char32_t DecodeCp932Char(unsigned char lead, unsigned char trail)
{
    if (lead < 0x80) return lead; // ASCII as itself (CP932 keeps 0x5C as the backslash)
    // Every character is looked up once; the text box asks for the same few hundred often.
    static std::vector<char32_t> table;
    if (table.empty()) table.assign(0x10000, kUnknown);
    const uint16_t key = static_cast<uint16_t>(lead << 8 | trail);
    if (table[key] == kUnknown) table[key] = ConvertWithIconv(lead, trail);
    return table[key];
}

} // namespace kit::text
