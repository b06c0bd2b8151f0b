// Fonts and Shift-JIS text.
#pragma once
#include "kit/Types.h"

namespace kit {

// Registers a font file for this process only. 0, or -1 when the file is missing or unreadable.
int AddFontFile(const char* path);
// Selects the current face by family name (Shift-JIS or UTF-8 bytes). Unknown names fall back
// to a Japanese gothic face. "MS ゴシック" and "ＭＳ　ゴシック" name that face. 0 or -1.
int SetFontFace(const char* familyName);
void SetFontSize(int pixels);
int GetFontSize();

// Draws a zero-terminated Shift-JIS string with its top-left at (x, y). A string that ends in
// half a character draws the whole characters before it. `edge` is drawn as a one-pixel outline
// when its alpha is not 0. Returns 0 or -1.
int DrawText(int x, int y, const char* sjis, Color color, Color edge = Color{0, 0, 0, 0});
// Width in pixels the string would take with the current face and size.
int GetTextWidth(const char* sjis);

} // namespace kit
