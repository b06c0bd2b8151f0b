// The "Language" entry: each click switches the dialogue's language, named in itself.
#pragma once
#include "Menu/ChoiceButton.h"
#include "Menu/Language.h"

class LanguageButton : public ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;

    Language language = Language::Japanese;

protected:
    // Of two languages the next is the one before as well.
    void Step(bool) override { language = NextLanguage(language); }
    const char* ChoiceName() const override { return LanguageName(language); }
};
