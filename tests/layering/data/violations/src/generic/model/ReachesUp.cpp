// Model code that reaches the application layer.
#include "generic/app/VxAppUtils.h"
