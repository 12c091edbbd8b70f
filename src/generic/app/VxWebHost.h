#pragma once

#include "generic/app/VxHost.h"

// The host reached in the browser: each call goes to the page's hostCall(classPath,
// method, signature, args), which answers undefined for a method it does not have, or
// the method's answer. Only in the browser build; elsewhere every method is missing.
class VxWebHost : public VxHost {
public:
    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<VxHostArgument>& args, VxHostResult* result) override;
};
