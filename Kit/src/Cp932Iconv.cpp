// Code page 932 through iconv, on Linux. Windows converts in Cp932Windows.cpp.
#include <iconv.h>

#include <cstdint>
#include <vector>

#include "ShiftJis.h"

namespace kit::text {

constexpr char32_t kReplacement = 0xFFFD;

char32_t ConvertCp932Char(unsigned char lead, unsigned char trail)
{
    // Opened on the first call and kept for the life of the process.
    static iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return kReplacement;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    // A zero trail marks a single-byte character.
    size_t inLeft = trail ? 2 : 1;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset any shift state
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Four bytes are exactly one UTF-32 code point; anything else, such as a lead byte without its
    // trail, gives the replacement.
    if (r == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4)
        return kReplacement;
    // Assembled byte by byte, whatever the machine's byte order: 42 30 00 00 gives 0x3042.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                 static_cast<uint32_t>(out[3]) << 24);
}

} // namespace kit::text
