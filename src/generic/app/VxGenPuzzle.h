#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/DirectoryLock.h"
#include "engine/base/Ref.h"
#include "generic/app/VxGenPuzzleParams.h"

class VxGenFormatData;
class VxGenFormatHeader;
class VxGenFormatPuzzle;
class VxGenFormatSave;
class VxGenModelBoard;

// The open puzzle: reads "caf.xml" and "save.xml" of its data directory, has the shared
// factory make its records and board, keeps the play clock and writes "save.xml" on the
// closing notifications. Exactly one puzzle is open: the main puzzle.
class VxGenPuzzle : public engine::Ref {
public:
    // The open puzzle, or null.
    static VxGenPuzzle* mainPuzzle();
    // Releases the open puzzle, then opens the one the parameters name and makes it the
    // main puzzle (it already is while it loads).
    static engine::RefPtr<VxGenPuzzle> loadPuzzle(VxGenPuzzleParams* params);
    // Releases the open puzzle without opening another.
    static void closeMainPuzzle();
    ~VxGenPuzzle() override;

    virtual VxGenFormatPuzzle* getPuzzleType() const { return puzzleType_.get(); }
    virtual VxGenFormatSave* getSaveType() const { return saveType_.get(); }
    virtual VxGenModelBoard* getBoard() const { return board_.get(); }
    virtual bool getIsSolved() const { return isSolved_; }
    virtual bool getIsNeedSave() const { return needSave_; }
    virtual const pugi::xml_document& getPuzzleCaf() const { return puzzleCaf_; }
    virtual const pugi::xml_document& getPuzzleSave() const { return puzzleSave_; }
    virtual const std::string& getCafID() const { return cafId_; }
    virtual const std::string& getFamily() const { return family_; }
    virtual const std::string& getVariant() const { return variant_; }
    virtual const std::string& getModel() const { return model_; }
    virtual const std::string& getSerialNumber() const { return serialNumber_; }
    virtual const std::string& getVolumeId() const { return volumeId_; }
    virtual int32_t getVolumeSize() const { return volumeSize_; }
    virtual int32_t getPuzzleIndex() const { return puzzleIndex_; }
    virtual bool getPlayTimePaused() const { return playTimePaused_; }
    // Pauses or resumes the play clock; posts "puzzle_pauseChanged" when the state changes.
    virtual void setPlayTimePaused(bool paused);

    // The whole load: files, records, board, observers, clock.
    void injectParams(VxGenPuzzleParams* params);
    // Family + variant + serial number; empty when any of them is longer than 100 characters.
    std::string getPuzzleId() const;
    VxGenFormatHeader* getHeader() const;
    VxGenFormatData* getData() const;
    // Seconds played.
    int64_t getPlayTime() const;
    // Builds the progress document from a fresh record filled by the board.
    const pugi::xml_document& getSavedPuzzle();
    const std::string& getSavePath() const { return savePath_; }

    // Observers: model changes drive the clock; closing writes "save.xml".
    void onPuzzleChanged(const std::string& name);
    void onPuzzleClosed();
    // A change is saved this long after it while frames run (the application's timers), so
    // a crash of the host loses no more than that.
    static constexpr float kAutosaveDelaySeconds = 0.5f;
    void scheduleAutosave();
    // Whether the data directory is still the one locked when the puzzle opened.
    bool directoryStillLocked() const;

    // Whole seconds of the engine clock.
    static int64_t now();

    // The attribute of the progress document naming the generation of the history it
    // was written with.
    static constexpr const char* kHistoryGenerationAttribute = "historyGeneration";
    // How long opening waits for another process that holds the data directory.
    static void setLockWaitSeconds(double seconds);
    // Opened while another process holds the data directory: nothing is written.
    bool getIsReadOnly() const { return readOnly_; }
    // What the last closing could not write (empty when everything was saved). Each
    // failure is also logged and posted as "puzzleSaveFailed".
    const std::vector<std::string>& getSaveErrors() const { return saveErrors_; }
    // Parses a file's text, taking its encoding from the text itself.
    static pugi::xml_parse_result parseDocument(const std::string& text, pugi::xml_document& doc);

private:
    VxGenPuzzle() = default;
    void registerObservers();
    // Completes or drops what a save stopped halfway left, and removes its temporaries.
    void recoverInterruptedSave(const std::string& historyPath);
    void reportSaveError(const std::string& error);

    engine::RefPtr<VxGenFormatPuzzle> puzzleType_;
    engine::RefPtr<VxGenFormatSave> saveType_;
    engine::RefPtr<VxGenModelBoard> board_;
    bool isSolved_ = false;
    bool needSave_ = false;
    pugi::xml_document puzzleCaf_;
    pugi::xml_document puzzleSave_;
    std::string cafId_;
    std::string family_;
    std::string variant_;
    std::string model_;
    std::string serialNumber_;
    std::string volumeId_;
    int32_t volumeSize_ = 0;
    int32_t puzzleIndex_ = -1;
    bool playTimePaused_ = false;
    int64_t accumulatedPlayTime_ = 0;
    int64_t playStartTime_ = 0;
    std::string savePath_;
    std::unique_ptr<engine::DirectoryLock> lock_;
    // Opened to be read only (VxGenPuzzleParams::getReadingOnly): closing writes nothing.
    bool readingOnly_ = false;
    bool readOnly_ = false;
    std::vector<std::string> saveErrors_;
};
