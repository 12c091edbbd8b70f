#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A point answered by the host ("x" and "y" of the host's point object).
struct VxHostPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const VxHostPoint&) const = default;
};

// One argument of a host call: a Java int or a Java string.
using VxHostArgument = std::variant<int32_t, std::string>;
// What a host method answered: nothing (void), an int, a boolean, a float, a string or a point.
using VxHostResult = std::variant<std::monostate, int32_t, bool, float, std::string, VxHostPoint>;

// The calls into the host's static Java methods. The process uses the JNI host; tests
// and programs without a Java host install one of their own (VxAppUtils::setHost).
class VxHost {
public:
    virtual ~VxHost() = default;
    // Calls the static method classPath.method with the given JNI signature. Returns false
    // when the class or method does not exist (result untouched); otherwise stores the
    // answer, typed by the signature's return type, in result (when given).
    virtual bool callStatic(const char* classPath, const char* method, const char* signature,
                            const std::vector<VxHostArgument>& args, VxHostResult* result) = 0;
};

// The host reached through the engine's JNI bridge. Without a JavaVM every method is
// missing.
class VxJniHost : public VxHost {
public:
    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<VxHostArgument>& args, VxHostResult* result) override;
};
