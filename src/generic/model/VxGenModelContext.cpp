/*
 * Holds the process-wide pointer to the application's answers and falls back to empty ones while
 * none is installed.
 */
#include "generic/model/VxGenModelContext.h"

namespace {

// No open puzzle, no host.
class NoApplication final : public VxGenModelContext {
public:
    std::string logTag() const override { return "VxGenModel"; }
    std::string dataDir(std::string_view) const override { return std::string(); }
    std::string mainPuzzleId() const override { return std::string(); }
    VxGenFormatHeader* mainPuzzleHeader() const override { return nullptr; }
    int64_t mainPuzzlePlayTime() const override { return 0; }
    std::optional<std::string> localizedString(const std::string&) const override { return std::nullopt; }
    void refreshPuzzleToolbar() const override {}
};

const NoApplication noApplication;
// Constant initialisation makes this null before any dynamic initialiser runs, so a context
// installed from another file's static initialiser is not overwritten.
constinit const VxGenModelContext* installed = nullptr;

}  // namespace

const VxGenModelContext& VxGenModelContext::current() { return installed ? *installed : noApplication; }

// Only the pointer is kept, so the context must outlive its installation.
void VxGenModelContext::install(const VxGenModelContext* context) { installed = context; }
