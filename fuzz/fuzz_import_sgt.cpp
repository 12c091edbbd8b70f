// Fuzz entry point: a puzzle in the "sgt" import format, imported and checked end to end.

#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::importAndCheck("sgt", fuzzing::textOf(data, size));
    return 0;
}
