#include "generic/app/VxGenPuzzle.h"

#include "engine/base/Clock.h"
#include "engine/base/DeferredCalls.h"
#include "engine/base/DirectoryLock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzleFactory.h"
#include "generic/format/VxGenFormatPuzzle.h"
#include "generic/format/VxGenFormatSave.h"
#include "generic/model/VxGenModelBoard.h"
#include "generic/model/VxGenModelHistory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The main puzzle. Never destroyed itself, so a puzzle still open at exit does not outlive
// the notification centre it observes.
engine::RefPtr<VxGenPuzzle>& mainSlot() {
    static auto* slot = new engine::RefPtr<VxGenPuzzle>();
    return *slot;
}

bool longerThan100(const std::string& s) { return s.size() > 100; }

}  // namespace

VxGenPuzzle* VxGenPuzzle::mainPuzzle() { return mainSlot().get(); }

engine::RefPtr<VxGenPuzzle> VxGenPuzzle::loadPuzzle(VxGenPuzzleParams* params) {
    mainSlot().reset();
    auto puzzle = engine::RefPtr<VxGenPuzzle>::adopt(new VxGenPuzzle());
    mainSlot() = puzzle;
    if (params) puzzle->injectParams(params);
    return puzzle;
}

void VxGenPuzzle::closeMainPuzzle() { mainSlot().reset(); }

VxGenPuzzle::~VxGenPuzzle() {
    // The main slot owns the main puzzle, so a puzzle being destroyed is no longer main.
    engine::NotificationCenter::shared().removeAllObservers(this);
    if (engine::DeferredCalls* calls = engine::DeferredCalls::installed()) calls->unscheduleAll(this);
}

int64_t VxGenPuzzle::now() { return engine::Clock::wholeSeconds(); }

std::string VxGenPuzzle::getPuzzleId() const {
    if (longerThan100(family_) || longerThan100(variant_) || longerThan100(serialNumber_)) return std::string();
    return family_ + variant_ + serialNumber_;
}

VxGenFormatHeader* VxGenPuzzle::getHeader() const { return puzzleType_ ? puzzleType_->getHeader() : nullptr; }

VxGenFormatData* VxGenPuzzle::getData() const { return puzzleType_ ? puzzleType_->getData() : nullptr; }

namespace {

// A host opens puzzles on its engine thread, which must not freeze while another program
// holds the directory: it waits a second, then opens the puzzle without saving and says
// so. A command-line program sets a longer wait for its own kind.
double& lockWait() {
    static double seconds = 1.0;
    return seconds;
}

// The files a save writes in a data directory, whose interrupted writes leave temporaries.
const std::vector<std::string> kWrittenFiles = {"save.xml", "queue.xml", "queue.xml.next", "gui.xml"};

// The generation of the history that a progress document was written with; -1 for a
// document without one (written before generations, or none at all).
int64_t pairedHistoryGeneration(const pugi::xml_document& save) {
    pugi::xml_attribute a = save.document_element().attribute(VxGenPuzzle::kHistoryGenerationAttribute);
    return a ? a.as_llong(0) : -1;
}

int64_t historyFileGeneration(const std::string& path) {
    pugi::xml_document doc;
    auto text = engine::FileUtils::readFile(path);
    if (!text || !doc.load_buffer(text->data(), text->size())) return -1;
    return doc.document_element().attribute("generation").as_llong(0);
}

}  // namespace

void VxGenPuzzle::setLockWaitSeconds(double seconds) { lockWait() = seconds; }

bool VxGenPuzzle::directoryStillLocked() const {
    return !lock_ || lock_->holds(engine::FileUtils::directoryOf(savePath_));
}

void VxGenPuzzle::injectParams(VxGenPuzzleParams* params) {
    const std::string tag = VxAppUtils::logTag();
    puzzleCaf_.reset();
    puzzleSave_.reset();
    lock_.reset();

    // One writer per data directory: the lock is held while the puzzle is open.
    savePath_ = params->getSavePath();
    readOnly_ = readingOnly_ = params->getReadingOnly();
    if (!savePath_.empty()) {
        // A reader does not wait: with the lock free it completes what an interrupted save
        // left, else it reads the files as they are.
        std::string lockError;
        lock_ = engine::DirectoryLock::acquire(engine::FileUtils::directoryOf(savePath_), readingOnly_ ? 0 : lockWait(),
                                               &lockError);
        if (!lock_ && !readingOnly_) {
            readOnly_ = true;
            ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> %s", lockError.c_str());
            std::optional<std::string> text = VxAppUtils::getLocalizedString("GenPuzzleOpenElsewhere");
            if (!text || text->empty() || *text == "GenPuzzleOpenElsewhere")
                text = "The puzzle is open in another program: moves made here will not be saved";
            VxAppUtils::toastMessage(*text);
        }
    }

    const std::string& cafPath = params->getCafPath();
    std::string readError;
    std::optional<std::string> cafText = engine::FileUtils::readFile(cafPath, &readError);
    if (!cafText) {
        if (!engine::FileUtils::exists(cafPath))
            ENGINE_LOGE(tag.c_str(), "File not found %s", cafPath.c_str());
        else
            ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> %s", readError.c_str());
    }
    pugi::xml_parse_result parsed = parseDocument(cafText.value_or(std::string()), puzzleCaf_);
    if (!parsed)
        ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> CAF file %s load error. %s", cafPath.c_str(),
                    parsed.description());

    // A progress file that cannot be read is a fresh start, said with its own name.
    if (!savePath_.empty() && engine::FileUtils::exists(savePath_)) {
        std::optional<std::string> saveText = engine::FileUtils::readFile(savePath_, &readError);
        if (!saveText) {
            ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> %s; starting afresh", readError.c_str());
        } else if (pugi::xml_parse_result p = parseDocument(*saveText, puzzleSave_); !p || !puzzleSave_.document_element()) {
            ENGINE_LOGW(tag.c_str(), "VxGenPuzzle::injectParams -> progress file %s unreadable (%s); starting afresh",
                        savePath_.c_str(), p ? "no element" : p.description());
            puzzleSave_.reset();
        }
    }

    volumeId_ = params->getVolumeId();
    volumeSize_ = params->getVolumeSize();
    puzzleIndex_ = params->getPuzzleIndex();

    // Progress of another puzzle (or of a puzzle file without a serial number) is dropped
    // in memory; the file keeps it until the next save.
    pugi::xml_node cafHeader = puzzleCaf_.document_element().child("header");
    if (puzzleSave_.document_element()) {
        pugi::xml_node serialNode = cafHeader.child("serialNumber");
        pugi::xml_attribute savedSerial = puzzleSave_.document_element().child("header").child("code").attribute("serial");
        if (!serialNode || !savedSerial || std::string(serialNode.text().get()) != savedSerial.value()) {
            ENGINE_LOGW(tag.c_str(), "Save + Caf mismatch. Removing saved data");
            puzzleSave_.reset();
        }
    }

    cafId_ = cafPath.empty() ? std::string("caf.xml") : cafPath;
    pugi::xml_node code = cafHeader.child("code");
    family_ = code.attribute("family").value();
    variant_ = code.attribute("variant").value();
    model_ = code.attribute("model").value();
    serialNumber_ = cafHeader.child("serialNumber").text().get();

    VxGenPuzzleFactory* factory = VxGenPuzzleFactory::getSharedFactory();
    if (!factory) {
        ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> no puzzle factory installed");
        return;
    }
    puzzleType_ = factory->createFormatPuzzle();
    saveType_ = factory->createFormatSave();

    std::string error;
    bool cafRead = puzzleType_->fromXML(puzzleCaf_.document_element(), &error);
    if (cafRead && !factory->checkPuzzleDocument(puzzleCaf_.document_element(), &error)) {
        ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> invalid puzzle data in %s: %s", cafPath.c_str(),
                    error.c_str());
        puzzleType_ = factory->createFormatPuzzle();
        cafRead = false;
    } else if (!cafRead) {
        ENGINE_LOGW(tag.c_str(), "Puzzle CAF XML parse failed: %s", error.c_str());
    } else if (std::string flaw = factory->puzzleDocumentFlaw(puzzleCaf_.document_element()); !flaw.empty()) {
        // Playable, but its errors and hints follow a solution that may not be the player's.
        ENGINE_LOGW(tag.c_str(), "VxGenPuzzle::injectParams -> %s: %s", cafPath.c_str(), flaw.c_str());
    }
    if (cafRead) {
        if (puzzleSave_.document_element()) {
            std::string saveError;
            if (!saveType_->fromXML(puzzleSave_.document_element(), &saveError)) {
                ENGINE_LOGW(tag.c_str(), "Puzzle Save XML parse failed: %s in %s; starting afresh", saveError.c_str(),
                            savePath_.c_str());
                puzzleSave_.reset();
                saveType_ = factory->createFormatSave();
            }
        }
        // A negative total can only come from a damaged file.
        accumulatedPlayTime_ = std::max<int64_t>(0, saveType_->getTotal());
    }

    const std::string historyPath = VxGenModelHistory::mainPuzzleHistoryPath();
    if (lock_) recoverInterruptedSave(historyPath);

    playStartTime_ = now();
    board_ = factory->createModelBoard();
    board_->init(puzzleType_->getData(), saveType_.get());
    if (VxGenModelHistory* history = board_->getHistory()) {
        // A history that the progress file was not written with does not describe the
        // board: its undos would change nothing and its redos bring back foreign moves.
        int64_t expected = puzzleSave_.document_element() ? pairedHistoryGeneration(puzzleSave_) : 0;
        if (expected >= 0 && history->getGeneration() != expected && history->getLength() > 0) {
            ENGINE_LOGW(tag.c_str(), "VxGenPuzzle::injectParams -> %s does not belong with %s; history dropped",
                        history->getFilePath().c_str(), savePath_.c_str());
            history->reset();
        }
        history->setStaged(true);
        history->setWritable(!readOnly_);
    }
    registerObservers();
    isSolved_ = board_->getIsSolved();
    playTimePaused_ = isSolved_;
}

pugi::xml_parse_result VxGenPuzzle::parseDocument(const std::string& text, pugi::xml_document& doc) {
    // The encoding is taken from the document (UTF-8 unless it starts with another BOM).
    return doc.load_buffer(text.data(), text.size());
}

void VxGenPuzzle::recoverInterruptedSave(const std::string& historyPath) {
    const std::string tag = VxAppUtils::logTag();
    if (!historyPath.empty()) {
        // A staged history is committed by the progress file that names its generation:
        // move it in when that file was written, drop it when the save stopped before.
        const std::string staged = historyPath + ".next";
        if (engine::FileUtils::exists(staged)) {
            int64_t stagedGeneration = historyFileGeneration(staged);
            if (stagedGeneration >= 0 && stagedGeneration == pairedHistoryGeneration(puzzleSave_)) {
                if (std::rename(staged.c_str(), historyPath.c_str()) != 0)
                    ENGINE_LOGW(tag.c_str(), "VxGenPuzzle::injectParams -> cannot move %s in: %s", staged.c_str(),
                                std::strerror(errno));
            } else {
                engine::FileUtils::removeFile(staged);
            }
        }
        engine::FileUtils::removeStaleTemporaries(engine::FileUtils::directoryOf(historyPath), kWrittenFiles);
    }
    if (!savePath_.empty())
        engine::FileUtils::removeStaleTemporaries(engine::FileUtils::directoryOf(savePath_), kWrittenFiles);
}

void VxGenPuzzle::registerObservers() {
    auto& center = engine::NotificationCenter::shared();
    for (const char* name : {NOTIFY_CELL_CHANGED, NOTIFY_HINT_CHANGED, NOTIFY_CLEARED, NOTIFY_SOLVED}) {
        std::string n = name;
        center.addObserver(this, name, [this, n](engine::Ref*) { onPuzzleChanged(n); });
    }
    for (const char* name : {NOTIFY_SYSTEM_APP_CLOSING, NOTIFY_SYSTEM_PUZZLE_CLOSING})
        center.addObserver(this, name, [this](engine::Ref*) { onPuzzleClosed(); });
}

// ---- Play clock.

int64_t VxGenPuzzle::getPlayTime() const {
    if (playTimePaused_ || isSolved_) return accumulatedPlayTime_;
    return accumulatedPlayTime_ + (now() - playStartTime_);
}

void VxGenPuzzle::setPlayTimePaused(bool paused) {
    if (paused == playTimePaused_) return;
    playTimePaused_ = paused;
    if (paused && !isSolved_)
        accumulatedPlayTime_ += now() - playStartTime_;
    else
        playStartTime_ = now();
    if (!playTimePaused_ && board_ && !board_->getIsCleared() && !board_->getIsSolved()) needSave_ = true;
    engine::NotificationCenter::shared().post(NOTIFY_PAUSE_CHANGED);
}

void VxGenPuzzle::onPuzzleChanged(const std::string& name) {
    if (!board_) return;
    needSave_ = true;
    scheduleAutosave();
    if (name == NOTIFY_CLEARED) {
        accumulatedPlayTime_ = 0;
        playStartTime_ = now();
        playTimePaused_ = false;
    } else if (name == NOTIFY_SOLVED) {
        accumulatedPlayTime_ = 0;
        playTimePaused_ = true;
    } else if (!isSolved_ && board_->getIsSolved()) {
        // The completing move stops the clock.
        accumulatedPlayTime_ += now() - playStartTime_;
        playTimePaused_ = true;
    } else {
        if (accumulatedPlayTime_ <= 0 && playTimePaused_) accumulatedPlayTime_ = 1;
        setPlayTimePaused(false);
    }
    isSolved_ = board_->getIsSolved();
}

// ---- Saving.

namespace {
const char* const kAutosaveKey = "autosave";
}

void VxGenPuzzle::scheduleAutosave() {
    if (savePath_.empty() || readOnly_) return;
    // The frames' timers run it between two operations, never inside one; a crash then
    // loses at most the moves of the last half second. Without a frame loop the puzzle
    // saves when it is closed or asked to.
    engine::DeferredCalls* calls = engine::DeferredCalls::installed();
    if (!calls || calls->isScheduled(this, kAutosaveKey)) return;
    calls->scheduleOnce(this, kAutosaveKey, [this](float) {
        if (mainPuzzle() == this && needSave_) onPuzzleClosed();
    }, kAutosaveDelaySeconds);
}

const pugi::xml_document& VxGenPuzzle::getSavedPuzzle() {
    VxGenPuzzleFactory* factory = VxGenPuzzleFactory::getSharedFactory();
    if (!factory || !board_) return puzzleSave_;
    saveType_ = factory->createFormatSave();
    board_->update(saveType_.get());
    // Marks without entries are progress too, even when the history that would make the
    // board count as played is gone.
    bool cleared = board_->getIsCleared() && !board_->hasProgressBesideValues();
    if (cleared) saveType_->setTotal(0);
    needSave_ = false;
    pugi::xml_node root = VxGenFormatSave::writeDocument(*saveType_, puzzleSave_);
    if (cleared) {
        root.remove_child("data");
        root.append_child("data").append_child("empty");
    }
    if (VxGenModelHistory* history = board_->getHistory())
        root.append_attribute(kHistoryGenerationAttribute).set_value(static_cast<long long>(history->getGeneration()));
    return puzzleSave_;
}

void VxGenPuzzle::onPuzzleClosed() {
    saveErrors_.clear();
    const std::string tag = VxAppUtils::logTag();
    if (savePath_.empty() || !board_) {
        getSavedPuzzle();
        return;
    }
    // A puzzle file that built no cells would be saved as an empty, solved board over the
    // progress of the puzzle; that progress is kept for when the file reads again.
    if (board_->getCellsCount() == 0) {
        getSavedPuzzle();
        // The history stays as it was too: what its own observer staged is not committed.
        if (VxGenModelHistory* history = board_->getHistory()) history->discardStaged();
        ENGINE_LOGW(tag.c_str(), "VxGenPuzzle::onPuzzleClosed -> the board has no cells; %s kept", savePath_.c_str());
        return;
    }
    if (readingOnly_) {
        getSavedPuzzle();
        return;
    }
    if (readOnly_) {
        getSavedPuzzle();
        reportSaveError(savePath_ + ": not saved: the puzzle is open elsewhere");
        return;
    }
    if (!directoryStillLocked()) {
        // A data directory replaced while the puzzle was open gets no file of this puzzle:
        // what the history's own observer staged there goes again.
        getSavedPuzzle();
        if (VxGenModelHistory* history = board_->getHistory()) {
            history->discardStaged();
            history->setWritable(false);
        }
        reportSaveError(savePath_ + ": not saved: its directory was moved or replaced while the puzzle was open");
        return;
    }
    // The history is staged first (its own observer may already have done it); the
    // progress file naming its generation commits both; then the staged file moves in.
    VxGenModelHistory* history = board_->getHistory();
    if (history && history->isDirty()) history->save();
    if (history && !history->getSaveError().empty()) {
        // Progress without its history would pair the new board with an old history.
        getSavedPuzzle();
        reportSaveError(history->getSaveError());
        return;
    }
    // The progress file as it was, to put back when the history cannot follow it: a failed
    // save leaves the old pair, never a new progress beside an old history.
    const bool hadProgress = engine::FileUtils::exists(savePath_);
    std::optional<std::string> previous = hadProgress ? engine::FileUtils::readFile(savePath_) : std::nullopt;
    const pugi::xml_document& doc = getSavedPuzzle();
    std::string error;
    if (!engine::FileUtils::writeFileAtomically(savePath_, VxGenFormatSave::documentText(doc), &error)) {
        if (history) history->discardStaged();
        reportSaveError(error);
        return;
    }
    if (history) {
        const std::string staged = history->getStagedPath();
        if (!staged.empty() && engine::FileUtils::exists(staged) &&
            std::rename(staged.c_str(), history->getFilePath().c_str()) != 0) {
            const std::string why = "cannot replace " + history->getFilePath() + ": " + std::strerror(errno);
            std::string undoError;
            bool restored = previous ? engine::FileUtils::writeFileAtomically(savePath_, *previous, &undoError)
                                     : !hadProgress && engine::FileUtils::removeFile(savePath_);
            history->discardStaged();
            needSave_ = true;
            reportSaveError(why + (restored ? "; the previous progress was kept"
                                            : "; the previous progress could not be put back" +
                                                  (undoError.empty() ? std::string() : ": " + undoError)));
            return;
        }
    }
    // The renames reach the disk with the directory's entries.
    engine::FileUtils::syncDirectory(engine::FileUtils::directoryOf(savePath_));
}

void VxGenPuzzle::reportSaveError(const std::string& error) {
    saveErrors_.push_back(error);
    ENGINE_LOGW(VxAppUtils::logTag().c_str(), "VxGenPuzzle::onPuzzleClosed -> %s", error.c_str());
    // The player hears of it through the host's transient message.
    std::optional<std::string> text = VxAppUtils::getLocalizedString("GenProgressNotSaved");
    if (!text || text->empty() || *text == "GenProgressNotSaved") text = "The progress could not be saved";
    VxAppUtils::toastMessage(*text + ": " + error);
    engine::NotificationCenter::shared().post(NOTIFY_PUZZLE_SAVE_FAILED);
}
