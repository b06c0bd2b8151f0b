/*
 * Hands out handle numbers from one counter and remembers the kind of each live one, so
 * UnloadHandle can route a bare number to the module that owns it. The table holds kinds only; the
 * owning module keeps the record and calls Forget on release.
 */
#include "Handles.h"

#include <unordered_map>

#include "kit/Handle.h"

namespace kit::handles {
namespace {

int nextHandle = 1;
std::unordered_map<int, Kind>& Live() {
    static std::unordered_map<int, Kind> live;
    return live;
}

} // namespace

int New(Kind kind) {
    // Counting starts at 1, so 0 and -1 are never issued.
    int h = nextHandle++;
    Live()[h] = kind;
    return h;
}

Kind KindOf(int handle) {
    auto it = Live().find(handle);
    return it == Live().end() ? Kind::None : it->second;
}

void Forget(int handle) { Live().erase(handle); }
int LiveCount() { return static_cast<int>(Live().size()); }
void ForgetAll() { Live().clear(); }

} // namespace kit::handles

namespace kit {

int UnloadHandle(int handle) {
    switch (handles::KindOf(handle)) {
    case handles::Kind::Image: return internal::ReleaseImage(handle);
    case handles::Kind::Model: return internal::ReleaseModel(handle);
    case handles::Kind::Sound: return internal::ReleaseSound(handle);
    case handles::Kind::Light: return internal::ReleaseLight(handle);
    case handles::Kind::Shader: return internal::ReleaseShader(handle);
    // Unknown and already released numbers end here and return -1.
    case handles::Kind::None: break;
    }
    return -1;
}

int GetLiveHandleCount() { return handles::LiveCount(); }

} // namespace kit
