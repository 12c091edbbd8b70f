#pragma once

#include <map>
#include <string>
#include <vector>

#include "generic/app/VxHost.h"

// A host living in the process, for tests and programs without a Java host: the methods
// it has and their answers are set in code, and every call is recorded. Installs itself
// as the process's host while it lives.
class VxFakeHost : public VxHost {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::vector<VxHostArgument> args;
        bool found = false;
    };

    VxFakeHost();
    ~VxFakeHost() override;
    VxFakeHost(const VxFakeHost&) = delete;
    VxFakeHost& operator=(const VxFakeHost&) = delete;

    // Makes the method (of whichever host class) present, answering result.
    void answer(const std::string& method, VxHostResult result = {});
    // Makes the method missing again.
    void remove(const std::string& method);
    // Makes every host method present with a plain answer: the given family name, the
    // key for localised texts, no tablet, density 2, orientation 0, device size 480x800.
    void answerAll(const std::string& familyName);

    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<VxHostArgument>& args, VxHostResult* result) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one method that reached it.
    std::vector<Call> callsOf(const std::string& method) const;
    // The change codes sent to "onNativePuzzleChanged", in order.
    std::vector<int32_t> puzzleChangedCodes() const;
    void clearCalls() { calls_.clear(); }

private:
    std::map<std::string, VxHostResult> answers_;
    std::vector<Call> calls_;
    VxHost* previous_ = nullptr;
};
