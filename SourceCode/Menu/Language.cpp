/*
 * Maps the two dialogue languages to their codes and names, reads a language back from a code or a
 * system locale string, and steps from one to the other.
 */
#include "Menu/Language.h"
#include <cctype>

namespace {
std::string Lower(std::string text)
{
    // A negative char passed to std::tolower is undefined behaviour, hence the cast to unsigned
    // char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

const char* LanguageCode(Language language)
{
    return language == Language::English ? "en" : "ja";
}

const char* LanguageName(Language language)
{
    return language == Language::English ? "English" : "\x93\xFA\x96\x7B\x8C\xEA";
}

std::optional<Language> ParseLanguage(const std::string& code)
{
    const std::string lower = Lower(code);
    if (lower == "ja") return Language::Japanese;
    if (lower == "en") return Language::English;
    return std::nullopt;
}

Language LanguageOfSystem(const std::string& systemLanguage)
{
    // "ja", "ja_JP", "ja-JP.UTF-8"; not a longer code that happens to start so.
    const std::string code = Lower(systemLanguage);
    // rfind from position 0 matches only at the start. "jav" has a letter third and gives English.
    const bool japanese = code.rfind("ja", 0) == 0 &&
                          (code.size() == 2 || !std::isalpha(static_cast<unsigned char>(code[2])));
    return japanese ? Language::Japanese : Language::English;
}

Language NextLanguage(Language language)
{
    return language == Language::Japanese ? Language::English : Language::Japanese;
}
