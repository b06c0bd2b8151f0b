// Fonts and Shift-JIS text.
#pragma once
#include "kit/Types.h"

namespace kit {

// Registers a font file for this process only. 0, or -1 when the file is missing or unreadable.
int LoadFontFile(const char* path);
// Selects the current face by family name (Shift-JIS or UTF-8 bytes). Unknown names fall back
// to a Japanese gothic face. "MS ゴシック" and "ＭＳ　ゴシック" name that face. 0 when the name
// was found, -1 when the fallback stands in (text still draws).
int SetFontFace(const char* familyName);
// The family of the face text is drawn with (UTF-8), "" when no face can be loaded.
const char* GetFontFaceName();
// Height of a line in pixels, 1..400; 0 or less restores the default 16.
void SetFontSize(int pixels);
int GetFontSize();

// Draws a zero-terminated Shift-JIS string with its top-left at (x, y). A string that ends in
// half a character draws the whole characters before it. `edge` is drawn as a one-pixel outline
// when its alpha is not 0. Returns 0 or -1.
int DrawText(int x, int y, const char* sjis, Color color, Color edge = Color{0, 0, 0, 0});
// Width in pixels the string would take with the current face and size; -1 for a null string
// or when no face can be loaded.
int GetTextWidth(const char* sjis);

} // namespace kit
