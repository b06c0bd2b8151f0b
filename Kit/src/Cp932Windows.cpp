// Code page 932 through Windows' own conversion. The Linux build uses Cp932Iconv.cpp; both
// must give the same characters for the game's lines (the dialogue test checks it).
#include <windows.h>

#include <cstdint>
#include <vector>

#include "ShiftJis.h"

namespace kit::text {

constexpr char32_t kReplacement = 0xFFFD;

char32_t ConvertCp932Char(unsigned char lead, unsigned char trail)
{
    // Windows maps the unassigned single bytes to private-use characters where iconv
    // refuses them; both platforms show the replacement instead.
    if (lead == 0x80 || lead == 0xA0 || lead >= 0xFD) return kReplacement;
    const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    wchar_t out[2] = {};
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in, trail ? 2 : 1, out, 2);
    if (n != 1) return kReplacement;
    return static_cast<char32_t>(out[0]);
}

} // namespace kit::text
