// The user's language, as the system reports it.
#pragma once
#include <string>

namespace kit {

// The language the user prefers first, as a lower-case code ("ja", "en"); "" when the
// system does not say.
std::string GetPreferredLanguage();

} // namespace kit
