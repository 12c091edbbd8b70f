/*
 * Stands in for the Java host inside the process: a table maps method names to prepared answers,
 * and a call is recorded before it is answered. Construction puts the object in the place of the
 * host installed before it and destruction puts that one back, so nested instances must end in
 * reverse order of creation.
 */
#include "generic/app/VxFakeHost.h"

#include "generic/app/VxAppUtils.h"

VxFakeHost::VxFakeHost() {
    // Read before setHost, after which installedHost would answer with this object.
    previous_ = VxAppUtils::installedHost();
    VxAppUtils::setHost(this);
}

VxFakeHost::~VxFakeHost() { VxAppUtils::setHost(previous_); }

void VxFakeHost::answer(const std::string& method, VxHostResult result) { answers_[method] = std::move(result); }

void VxFakeHost::remove(const std::string& method) { answers_.erase(method); }

void VxFakeHost::answerAll(const std::string& familyName) {
    for (const char* m : {"onNativePuzzleChanged", "onNativeAlertCursorTip", "onNativeExitPuzzle",
                          "onNativePlayPrevPuzzle", "onNativePlayNextPuzzle", "onNativeRefreshToolbar",
                          "onNativePuzzleShowZeroCombination", "toastMessage"})
        answer(m);
    answer("getNativeDeviceOrientation", int32_t(0));
    answer("getFamilyName", familyName);
    answer("isDeviceTablet", false);
    answer("getDeviceDensity", 2.0f);
    answer("getDeviceSize", VxHostPoint{480, 800});
    // Localised texts echo the key (an empty answer marks "answer with the argument").
    answer("getNativeLocalizedString", std::string());
    answer("getLocalizedString", std::string());
}

bool VxFakeHost::callStatic(const char* classPath, const char* method, const char*,
                            const std::vector<VxHostArgument>& args, VxHostResult* result) {
    auto it = answers_.find(method);
    bool found = it != answers_.end();
    // Recorded before the check for a missing method, so calls() also shows failed calls, with
    // found false; callsOf leaves those out.
    calls_.push_back(Call{classPath, method, args, found});
    if (!found) return false;
    if (result) {
        *result = it->second;
        // An empty stored string gives way to the first argument when that is a string:
        // getLocalizedString("Undo") answers "Undo", while a call without arguments keeps the
        // empty answer.
        const std::string* text = std::get_if<std::string>(&it->second);
        bool echo = text && text->empty() && !args.empty() && std::holds_alternative<std::string>(args[0]);
        if (echo) *result = std::get<std::string>(args[0]);
    }
    return true;
}

std::vector<VxFakeHost::Call> VxFakeHost::callsOf(const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.found && c.method == method) out.push_back(c);
    return out;
}

std::vector<int32_t> VxFakeHost::puzzleChangedCodes() const {
    std::vector<int32_t> codes;
    for (const auto& c : callsOf("onNativePuzzleChanged"))
        if (!c.args.empty())
            if (const int32_t* code = std::get_if<int32_t>(&c.args[0])) codes.push_back(*code);
    return codes;
}
