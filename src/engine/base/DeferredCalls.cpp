#include "engine/base/DeferredCalls.h"

namespace engine {

namespace {
// Constant-initialised, so an installation during another unit's static initialisation holds.
DeferredCalls* installedCalls = nullptr;
}  // namespace

DeferredCalls* DeferredCalls::installed() { return installedCalls; }

void DeferredCalls::install(DeferredCalls* calls) { installedCalls = calls; }

}  // namespace engine
