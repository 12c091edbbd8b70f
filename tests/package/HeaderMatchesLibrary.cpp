// The public header and the library's own declarations of the same functions in one
// translation unit: a differing signature is a conflicting declaration of a C function.
#include <sudokucore/sudokucore.h>

#include "generic/app/VxAppUtils.h"

namespace {

[[maybe_unused]] int32_t (*const maxBottomInset)() = &getMaxBottomInset;
[[maybe_unused]] void (*const zeroCombinationsAlert)() = &showZeroCombitationsAlertJNI;

}  // namespace
