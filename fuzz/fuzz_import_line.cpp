// Fuzz entry point: a puzzle in the "line" import format, imported and checked end to end.

#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::importAndCheck("line", fuzzing::textOf(data, size));
    return 0;
}
