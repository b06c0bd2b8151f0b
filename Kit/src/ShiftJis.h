// Shift-JIS (code page 932) text: splitting into characters and decoding to Unicode.
// The splitting and the cache are portable; converting one character is the platform's
// (Cp932Iconv.cpp on Linux, Cp932Windows.cpp on Windows).
#pragma once
#include <cstddef>
#include <string>

namespace kit::text {

// True for a byte that starts a two-byte character.
bool IsShiftJisLeadByte(unsigned char b);
bool IsShiftJisTrailByte(unsigned char b);

// Decodes a zero-terminated Shift-JIS string. A lead byte with no byte after it (the string
// ends in half a character) is dropped. Characters with no Unicode mapping, and a lead byte
// followed by a byte that cannot end a character, become U+FFFD.
std::u32string DecodeShiftJis(const char* sjis);

// Unicode for one character of one or two bytes; U+FFFD when it has none.
char32_t DecodeCp932Char(unsigned char lead, unsigned char trail);
// The platform's conversion behind it, for a non-ASCII lead byte.
char32_t ConvertCp932Char(unsigned char lead, unsigned char trail);

// True when the bytes form valid UTF-8 (plain ASCII included).
bool IsValidUtf8(const char* s);
std::string ToUtf8(const std::u32string& s);
std::u32string FromUtf8(const char* s);

} // namespace kit::text
