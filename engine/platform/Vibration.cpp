#include "engine/platform/Vibration.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
int s_Count = 0;
}

void Vibration::Vibrate() {
    ++s_Count;
    Log::Info("Vibrate");
}

int Vibration::Count() { return s_Count; }

}  // namespace engine
