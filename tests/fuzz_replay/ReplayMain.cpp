// Runs a fuzz entry point over every file of its corpus, one test per file. A crash, a
// sanitizer report or a failed property check of the entry point fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FUZZ_CORPUS_DIR, ec))
        if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// A test name from a file name: letters and digits kept, everything else "_".
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, RunsCleanly) {
    std::ifstream in(fs::path(FUZZ_CORPUS_DIR) / GetParam(), std::ios::binary);
    ASSERT_TRUE(in) << GetParam();
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fuzzer hands over a buffer of exactly the input's size, so a read past its end
    // is caught; so does the replay.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    EXPECT_EQ(LLVMFuzzerTestOneInput(exact.get(), bytes.size()), 0);
}

// The suite is named after the target (e.g. "caf/FuzzReplay.RunsCleanly/<file>").
#define FUZZ_INSTANTIATE(target) INSTANTIATE_TEST_SUITE_P(target, FuzzReplay, ::testing::ValuesIn(corpusFiles()), testName)
FUZZ_INSTANTIATE(FUZZ_TARGET);

}  // namespace
