#include "generic/app/VxGenPuzzleFactory.h"

namespace {

// Never destroyed, so the factory outlives every static that might still use it at exit.
engine::RefPtr<VxGenPuzzleFactory>& sharedFactory() {
    static auto* factory = new engine::RefPtr<VxGenPuzzleFactory>();
    return *factory;
}

}  // namespace

void VxGenPuzzleFactory::setSharedFactory(VxGenPuzzleFactory* factory) { sharedFactory() = factory; }

VxGenPuzzleFactory* VxGenPuzzleFactory::getSharedFactory() { return sharedFactory().get(); }
