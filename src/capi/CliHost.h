#pragma once

#include <map>
#include <string>

#include "generic/app/VxHost.h"

// The host of the command-line program: answers every host call in process. The family
// name is "Sudoku"; localised texts come from the English string table of resources/.
class CliHost : public VxHost {
public:
    CliHost();
    ~CliHost() override;
    CliHost(const CliHost&) = delete;
    CliHost& operator=(const CliHost&) = delete;

    bool callStatic(const char* classPath, const char* method, const char* signature,
                    const std::vector<VxHostArgument>& args, VxHostResult* result) override;

    // The English text of a localisation key; the key itself when the table has none.
    std::string text(const std::string& key) const;
    // Whether the host answers as a tablet (false: a phone).
    void setTablet(bool tablet) { tablet_ = tablet; }
    // The change codes the core sent, in order (for --verbose output).
    const std::vector<int32_t>& changeCodes() const { return changeCodes_; }

    // Reads "KEY = TEXT" lines; false when the file cannot be read.
    bool loadStrings(const std::string& path);
    // The folder of the project's resources: SUDOKU_RESOURCE_DIR, else the build's
    // resource folder, else resources/ beside the program's build folder, else the source
    // tree's.
    static std::string resourcesDir();

private:
    std::map<std::string, std::string> strings_;
    std::vector<int32_t> changeCodes_;
    bool tablet_ = false;
};
