// The "Language" entry: each click switches the dialogue's language, named in itself.
#pragma once
#include <string>
#include <utility>
#include "Menu/ChoiceButton.h"
#include "Menu/Language.h"

class LanguageButton : public ChoiceButton {
public:
    LanguageButton(std::string label, Language& language)
        : ChoiceButton(std::move(label)), language(language)
    {
    }

    Language& language;

protected:
    // Of two languages the next is the one before as well.
    void Step(bool) override { language = NextLanguage(language); }
    const char* ChoiceName() const override { return LanguageName(language); }
};
