#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// What the application knows about the puzzle to open; read-only once opened.
class VxGenPuzzleParams : public engine::Ref {
public:
    // The strings come in by value and are moved on, so a caller that passes temporaries causes no
    // copy of the text.
    VxGenPuzzleParams(std::string puzzleId, std::string cafPath, std::string savePath, std::string volumeId,
                      int32_t volumeSize, int32_t puzzleIndex)
        : puzzleId_(std::move(puzzleId)),
          cafPath_(std::move(cafPath)),
          savePath_(std::move(savePath)),
          volumeId_(std::move(volumeId)),
          volumeSize_(volumeSize),
          puzzleIndex_(puzzleIndex) {}

    static engine::RefPtr<VxGenPuzzleParams> create(std::string puzzleId, std::string cafPath, std::string savePath,
                                                    std::string volumeId, int32_t volumeSize, int32_t puzzleIndex) {
        // Named parameters are lvalues, so without these moves each string would be copied once
        // more.
        return engine::makeRef<VxGenPuzzleParams>(std::move(puzzleId), std::move(cafPath), std::move(savePath),
                                                  std::move(volumeId), volumeSize, puzzleIndex);
    }

    // The host's identifier of the puzzle; it also names the data directory.
    virtual const std::string& getPuzzleId() const { return puzzleId_; }
    // Data directory + "/caf.xml".
    virtual const std::string& getCafPath() const { return cafPath_; }
    // Data directory + "/save.xml".
    virtual const std::string& getSavePath() const { return savePath_; }
    virtual const std::string& getVolumeId() const { return volumeId_; }
    virtual int32_t getVolumeSize() const { return volumeSize_; }
    virtual int32_t getPuzzleIndex() const { return puzzleIndex_; }
    // Opened only to be read (shown, checked): no lock is taken, so a writer that holds the
    // directory does not make the reader wait, and nothing is written on closing.
    bool getReadingOnly() const { return readingOnly_; }
    void setReadingOnly(bool readingOnly) { readingOnly_ = readingOnly; }

private:
    std::string puzzleId_;
    std::string cafPath_;
    std::string savePath_;
    std::string volumeId_;
    int32_t volumeSize_;
    int32_t puzzleIndex_;
    bool readingOnly_ = false;
};
