// Draws a puzzle scene offscreen into a PNG, as the application shows it.
#include "CliRender.h"

#include "sudoku/model/VxSudModelBoard.h"

#include <cstdio>
#include <memory>
#include <optional>

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "CliHost.h"
#include "CliPuzzleSource.h"
#include "CliSession.h"
#include "engine/app/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefaults.h"
#include "engine/platform/Resources.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "CliScratchDir.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "sudoku/app/VxSudAppCommands.h"
#include "sudoku/gui/VxSudGuiBoard.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Frames drawn before the picture is taken, and the time between them: enough for the
// view's first-frame set-up and its first animations.
constexpr int kFrames = 12;
constexpr float kFrameTime = 0.025f;

}  // namespace

namespace {

// Where every cell and control of the scene is drawn, as the desktop host asks for them.
nlohmann::json layoutOf(VxSudGuiBoard& board) {
    using Control = VxSudAppCommands::Control;
    auto entry = [](engine::Rect r) {
        return nlohmann::json{{"x", std::lround(r.minX())},
                              {"y", std::lround(r.minY())},
                              {"w", std::lround(r.size.width)},
                              {"h", std::lround(r.size.height)}};
    };
    nlohmann::json cells = nlohmann::json::array(), controls = nlohmann::json::array();
    engine::Rect r;
    const VxSudModelBoard* model = board.sudBoard();
    for (int32_t cell = 0; model && cell < model->getCellsCount(); ++cell) {
        if (!VxSudAppCommands::controlFrameOf(&board, Control::Cell, cell, r)) continue;
        nlohmann::json e = entry(r);
        e["cell"] = cell;
        cells.push_back(e);
    }
    auto add = [&](Control control, const char* kind, int32_t id) {
        if (!VxSudAppCommands::controlFrameOf(&board, control, id, r)) return;
        nlohmann::json e = entry(r);
        e["control"] = kind;
        e["id"] = id;
        controls.push_back(e);
    };
    if (VxGenGuiBoardMenu* pad = board.getPadMenu()) {
        for (const auto& child : pad->children()) add(Control::PadButton, "pad", child->tag());
    }
    for (int32_t id : {0, 1}) add(Control::HintButton, "hint", id);
    for (int32_t id : {1, 2}) add(Control::CongratulationsButton, "congratulations", id);
    return {{"cells", cells}, {"controls", controls}};
}

}  // namespace

int cliRender(const CliRenderOptions& options, CliHost& host, std::string& error, std::string* layout) {
    const bool tablet = options.device == "tablet";
    const float width = float(options.width > 0 ? options.width : (tablet ? 1200 : 720));
    const float height = float(options.height > 0 ? options.height : (tablet ? 1600 : 1280));
    engine::GLView* view = engine::GLView::shared();
    if (!view) {
        error = "no GL ES 2.0 context can be made for rendering";
        return 2;
    }
    host.setTablet(tablet);
    // The view and the user defaults write into a folder of their own, removed afterwards.
    CliScratchDir scratch("render");
    if (!scratch.ok()) {
        error = "no temporary folder can be made";
        return 4;
    }
    engine::FileUtils::setWritablePath(scratch.path() + "/");
    engine::UserDefaults::shared().reload();
    engine::UserDefaults::shared().setString("Settings-Theme", options.theme);
    engine::Resources::addSearchPath(CliHost::resourcesDir());

    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ExactFit);
    engine::Director& director = engine::Director::shared();
    director.setGLView(view);

    // The puzzle opens from a copy of its files, so nothing the application writes while
    // it runs (view state, progress, history) can reach DIR.
    const std::string copy = scratch.path() + "/puzzle";
    std::error_code ec;
    if (!cliIsPuzzleDirectory(options.dir)) {
        // A puzzle line or game id, as the other commands take them: its puzzle file is
        // written into the copy.
        VxSudImportResult result;
        CliPuzzleError readError;
        std::string reason;
        if (!cliReadPuzzle(options.dir, result, readError)) {
            error = readError.sentence + (readError.detail.empty() ? "" : " " + readError.detail);
            return 2;
        }
        if (!VxSudImport::writeCaf(result, copy, reason)) {
            error = "the puzzle cannot be opened from a temporary folder: " + reason;
            return 2;
        }
    } else {
        fs::create_directories(copy, ec);
        // Each file is read as the application reads it (bounded, regular files only): one
        // that cannot be is said, not left out in silence.
        for (const char* name : {"caf.xml", "save.xml", "queue.xml", "gui.xml"}) {
            const std::string from = options.dir + "/" + name;
            if (!engine::FileUtils::exists(from)) continue;
            std::string readError;
            std::optional<std::string> content = engine::FileUtils::readFile(from, &readError);
            if (!content || !engine::FileUtils::writeFileAtomically(copy + "/" + name, *content, &readError)) {
                error = options.dir + ": " + readError;
                return 2;
            }
        }
    }
    CliSession session;
    std::string detail;
    if (!session.open(copy, error, detail)) {
        // The session names the copy; the player knows the directory.
        error = options.dir + ": " + error + (detail.empty() ? "" : " " + detail);
        return 2;
    }

    auto scene = engine::Scene::create();
    auto background = engine::ColorLayer::create({232, 220, 202, 255});
    scene->addChild(background.get(), -1);
    director.runWithScene(scene.get());
    auto board = VxSudGuiBoard::create();
    if (!board) {
        error = options.dir + ": the board view cannot be made";
        return 2;
    }
    scene->addChild(board.get(), 0);
    director.step(0);
    director.step(0);
    if (options.errors) engine::NotificationCenter::shared().post(NOTIFY_ACTION_CHECK_PUZZLE);
    if (options.hint) {
        // As the host does: ask for the next move, then show it on the board; each request
        // while it is shown goes a level up.
        session.board()->getNextMoveHintCategory();
        for (int level = 1; level <= options.hintLevel; ++level) {
            engine::NotificationCenter::shared().post(NOTIFY_ACTION_SHOW_ASSISTANT);
            director.step(0);
        }
    }
    for (int i = 0; i < kFrames; ++i) director.step(kFrameTime);
    auto frame = view->readFrame();
    if (layout) *layout = layoutOf(*board).dump();
    board->removeFromParent();
    director.reset();
    if (!frame || !frame->savePng(options.out)) {
        error = options.out + ": the picture cannot be written";
        return 2;
    }
    return 0;
}
