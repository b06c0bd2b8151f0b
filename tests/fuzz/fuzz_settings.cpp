// The settings file reader on arbitrary bytes: what it reads is written back and read again
// the same; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/GameFileUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!gamefileuse::UseSettingsBytes(bytes)) __builtin_trap();
    return 0;
}
