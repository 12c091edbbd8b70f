#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A temporary file of an atomic write older than this was left by a killed writer: a
// command that holds no lock removes only those.
constexpr int kCliStaleTemporarySeconds = 60;

// The data directory of a puzzle below a library root: ROOT/<id less its last two
// characters>/<id>, the layout the application's data directory uses.
std::string cliLibraryDirectory(const std::string& root, const std::string& id);

// Writes the volume listing of a library: every ROOT/*/*/caf.xml in identifier order as
// <volume id name size><puzzle index id directory variant difficulty name/>...</volume>
// into out (ROOT/volume.xml when empty). With rate (a data directory -> its rating in
// tenths), each variant's puzzles follow one another from the lowest rating to the highest
// (identifier order among equals), each entry with its rating. False with the reason in
// error.
bool cliWriteVolume(const std::string& root, const std::string& out, const std::string& id, const std::string& name,
                    int& count, std::string& error,
                    const std::function<int32_t(const std::string& directory)>& rate = nullptr);
