#include "generic/app/VxGenPuzzle.h"

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzleFactory.h"
#include "generic/format/VxGenFormatPuzzle.h"
#include "generic/format/VxGenFormatSave.h"
#include "generic/model/VxGenModelBoard.h"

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
}

int64_t VxGenPuzzle::now() {
    int64_t sec = 0;
    int32_t usec = 0;
    engine::Clock::split(engine::Clock::seconds(), sec, usec);
    return sec;
}

std::string VxGenPuzzle::getPuzzleId() const {
    if (longerThan100(family_) || longerThan100(variant_) || longerThan100(serialNumber_)) return std::string();
    return family_ + variant_ + serialNumber_;
}

VxGenFormatHeader* VxGenPuzzle::getHeader() const { return puzzleType_ ? puzzleType_->getHeader() : nullptr; }

VxGenFormatData* VxGenPuzzle::getData() const { return puzzleType_ ? puzzleType_->getData() : nullptr; }

void VxGenPuzzle::injectParams(VxGenPuzzleParams* params) {
    const std::string tag = VxAppUtils::logTag();
    puzzleCaf_.reset();
    puzzleSave_.reset();

    const std::string& cafPath = params->getCafPath();
    if (!engine::FileUtils::exists(cafPath)) ENGINE_LOGE(tag.c_str(), "File not found %s", cafPath.c_str());
    std::string cafText = engine::FileUtils::readFile(cafPath).value_or(std::string());
    pugi::xml_parse_result parsed = puzzleCaf_.load_string(cafText.c_str());
    if (!parsed)
        ENGINE_LOGE(tag.c_str(), "VxGenPuzzle::injectParams -> CAF file %s load error. %s", cafPath.c_str(),
                    parsed.description());

    savePath_ = params->getSavePath();
    if (!savePath_.empty() && engine::FileUtils::exists(savePath_)) {
        std::string saveText = engine::FileUtils::readFile(savePath_).value_or(std::string());
        puzzleSave_.load_string(saveText.c_str());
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
    if (puzzleType_->fromXML(puzzleCaf_.document_element(), &error)) {
        if (puzzleSave_.document_element()) {
            std::string saveError;
            if (!saveType_->fromXML(puzzleSave_.document_element(), &saveError))
                ENGINE_LOGW(tag.c_str(), "Puzzle Save XML parse failed: %s", saveError.c_str());
        }
        accumulatedPlayTime_ = saveType_->getTotal();
    } else {
        ENGINE_LOGW(tag.c_str(), "Puzzle CAF XML parse failed: %s", error.c_str());
    }

    playStartTime_ = now();
    board_ = factory->createModelBoard();
    board_->init(puzzleType_->getData(), saveType_.get());
    registerObservers();
    isSolved_ = board_->getIsSolved();
    playTimePaused_ = isSolved_;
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

const pugi::xml_document& VxGenPuzzle::getSavedPuzzle() {
    VxGenPuzzleFactory* factory = VxGenPuzzleFactory::getSharedFactory();
    if (!factory || !board_) return puzzleSave_;
    saveType_ = factory->createFormatSave();
    board_->update(saveType_.get());
    bool cleared = board_->getIsCleared();
    if (cleared) saveType_->setTotal(0);
    needSave_ = false;
    pugi::xml_node root = VxGenFormatSave::writeDocument(*saveType_, puzzleSave_);
    if (cleared) {
        root.remove_child("data");
        root.append_child("data").append_child("empty");
    }
    return puzzleSave_;
}

void VxGenPuzzle::onPuzzleClosed() {
    const pugi::xml_document& doc = getSavedPuzzle();
    if (savePath_.empty() || !board_) return;
    // A puzzle file that built no cells would be saved as an empty, solved board over the
    // progress of the puzzle; that progress is kept for when the file reads again.
    if (board_->getCellsCount() == 0) {
        ENGINE_LOGW(VxAppUtils::logTag().c_str(), "VxGenPuzzle::onPuzzleClosed -> the board has no cells; %s kept",
                    savePath_.c_str());
        return;
    }
    std::string error;
    if (!engine::FileUtils::writeFileAtomically(savePath_, VxGenFormatSave::documentText(doc), &error))
        ENGINE_LOGW(VxAppUtils::logTag().c_str(), "VxGenPuzzle::onPuzzleClosed -> %s", error.c_str());
}
