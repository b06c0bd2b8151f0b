// The languages of the dialogue. The menu's own labels stay as they are in either.
#pragma once
#include <optional>
#include <string>

enum class Language { Japanese, English };

// "ja" or "en": the code the settings file, the command line and the text files use.
const char* LanguageCode(Language language);
// The language's name in itself, as the menu shows it: "日本語" (in Shift-JIS) or "English".
const char* LanguageName(Language language);
// A language from its code in any case ("ja", "EN"); nothing for any other text.
std::optional<Language> ParseLanguage(const std::string& code);
// The language for the system's: Japanese for "ja" and its regional forms ("ja_JP"), English
// for any other.
Language LanguageOfSystem(const std::string& systemLanguage);
// The menu's order: Japanese, English, then Japanese again.
Language NextLanguage(Language language);
