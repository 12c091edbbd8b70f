// Fuzz entry point: a puzzle in the "text" import format, imported and checked end to end.

#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::importAndCheck("text", fuzzing::textOf(data, size));
    return 0;
}
