#include "ShiftJis.h"

#include <cstdint>
#include <vector>

namespace kit::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence starting with b, 0 for a byte that cannot start one.
int Utf8SequenceLength(unsigned char b)
{
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Decodes one UTF-8 sequence at s; returns its length, 0 when it is not valid.
int DecodeUtf8(const unsigned char* s, char32_t* out)
{
    const int len = Utf8SequenceLength(s[0]);
    if (len == 0) return 0;
    if (len == 1) {
        *out = s[0];
        return 1;
    }
    char32_t c = s[0] & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (s[i] & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return len;
}

} // namespace

bool IsShiftJisTrailByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

bool IsShiftJisLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::u32string DecodeShiftJis(const char* sjis)
{
    std::u32string out;
    if (!sjis) return out;
    const auto* s = reinterpret_cast<const unsigned char*>(sjis);
    for (size_t i = 0; s[i] != 0;) {
        if (!IsShiftJisLeadByte(s[i])) {
            out.push_back(DecodeCp932Char(s[i], 0));
            i += 1;
            continue;
        }
        if (s[i + 1] == 0) break; // half a character at the end: drawn without it
        if (!IsShiftJisTrailByte(s[i + 1])) { // a stray lead byte does not swallow the next
            out.push_back(kReplacement);
            i += 1;
            continue;
        }
        out.push_back(DecodeCp932Char(s[i], s[i + 1]));
        i += 2;
    }
    return out;
}

bool IsValidUtf8(const char* s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c;
        const int len = DecodeUtf8(p, &c);
        if (len == 0) return false;
        p += len;
    }
    return true;
}

std::u32string FromUtf8(const char* s)
{
    std::u32string out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c;
        const int len = DecodeUtf8(p, &c);
        out.push_back(len ? c : kReplacement);
        p += len ? len : 1;
    }
    return out;
}

std::string ToUtf8(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t DecodeCp932Char(unsigned char lead, unsigned char trail)
{
    if (lead < 0x80) return lead; // ASCII as itself (CP932 keeps 0x5C as the backslash)
    // Every character is converted once; the text box asks for the same few hundred often.
    constexpr char32_t kUnknown = 0xFFFFFFFF;
    static std::vector<char32_t> table;
    if (table.empty()) table.assign(0x10000, kUnknown);
    const uint16_t key = static_cast<uint16_t>(lead << 8 | trail);
    if (table[key] == kUnknown) table[key] = ConvertCp932Char(lead, trail);
    return table[key];
}

} // namespace kit::text
