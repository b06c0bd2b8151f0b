// The dialogue file reader on arbitrary bytes: a file is taken whole, every line typeable, or
// refused with nothing kept; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/GameFileUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!gamefileuse::UseDialogueBytes(bytes)) __builtin_trap();
    return 0;
}
