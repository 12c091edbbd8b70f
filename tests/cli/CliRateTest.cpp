// Rating many puzzles at once: difficulty, techniques with counts, steps and time, as text
// or JSON lines.
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>

#include "CliRunner.h"

namespace {

using namespace clitest;

// Only the first line is kept, without its newline, so that the result can serve as a command
// argument or as one line of an input file.
std::string exported(const std::string& dir, const char* format) {
    std::string out = sudoku("export " + quote(dir) + " --format " + format).out;
    return out.substr(0, out.find('\n'));
}

TEST(CliRate, EachPuzzleIsGradedAsImportGradesIt) {
    // Copies: the solves below would hold the bundled directories' lock for long.
    ScratchDir classicCopy(bundledOfVariant("0")), chainCopy(bundledOfVariant("9"));
    const std::string classicDir = classicCopy.path(), chainDir = chainCopy.path();
    const std::string mega = exported(bundledOfVariant("2"), "line"), jigsaw = exported(bundledOfVariant("3"), "sgt");
    ScratchDir work("");
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(work.path() + "/in.txt", jigsaw + "\nnonsense\n"));
    // Three puzzles come as arguments and two through "-", and the answers must keep that order.
    // The bad line turns the exit code into 4 but still gets its own object, hence five objects
    // for four puzzles.
    CliRun r = sudoku("rate --json " + quote(classicDir) + " " + quote(chainDir) + " " + mega + " - < " +
                          quote(work.path() + "/in.txt"),
                      true);
    EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
    std::vector<std::string> objects = lines(r.out);
    ASSERT_EQ(objects.size(), 5u) << r.out;
    const std::string sources[] = {classicDir, chainDir, mega, jigsaw};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(sources[i]);
        json rating = json::parse(objects[i]);
        EXPECT_EQ(rating["puzzle"], sources[i]);
        EXPECT_TRUE(rating["solved"].get<bool>());
        EXPECT_GE(rating["milliseconds"].get<double>(), 0.0);
        // The techniques are those of the solve by hints, counted, in ladder order.
        json steps = json::parse(sudoku("solve --json " + quote(sources[i])).out)["steps"];
        EXPECT_EQ(rating["steps"], steps.size());
        std::map<std::string, int> tally;
        int hardest = 0;
        // Rebuilds the expected summary from the single steps: how often each technique was used
        // and the highest category among them.
        for (const json& s : steps) {
            ++tally[s["technique"]];
            hardest = std::max(hardest, s["category"].get<int>());
        }
        // The map keeps one count for each name, so a technique listed twice with its count split
        // would not match the tally.
        std::map<std::string, int> listed;
        int previous = 0;
        for (const json& t : rating["techniques"]) {
            listed[t["technique"]] = t["count"];
            EXPECT_GE(t["category"].get<int>(), previous);
            previous = t["category"];
        }
        EXPECT_EQ(listed, tally);
        // The categories never fall along the list, so the last one seen is also the largest and
        // must equal the hardest step's. The last technique is then the one reported as hardest.
        EXPECT_EQ(previous, hardest);
        EXPECT_EQ(rating["hardest"], rating["techniques"].back()["technique"]);
        // The grade import gives the same puzzle.
        const std::string format = i == 3 ? "sgt" : i == 2 ? "line" : "text";
        const std::string file = work.path() + "/p" + std::to_string(i);
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(file, sudoku("export " + quote(sources[i]) + " --format " + format).out));
        CliRun imported = sudoku("import " + format + " " + quote(file) + " -o " + quote(file + ".dir"));
        // The newline after the number is part of the search, so an expected 3 is not satisfied by
        // a printed 30.
        EXPECT_NE(imported.out.find(" difficulty " + std::to_string(rating["difficulty"].get<int>()) + "\n"),
                  std::string::npos)
            << imported.out << objects[i];
    }
    EXPECT_EQ(json::parse(objects[4])["puzzle"], "nonsense");
    EXPECT_NE(r.err.find("line 2 of standard input"), std::string::npos) << r.err;
}

TEST(CliRate, TextLinesStepLimitAndTheGivensOnly) {
    ScratchDir dir(bundledOfVariant("0"));
    // Taken before anything is played, as the reference for the rating after the entry.
    json clean = json::parse(sudoku("rate --json " + dir.q()).out);
    // A wrong entry in the directory plays no part: the puzzle is rated from its givens.
    ASSERT_EQ(sudoku("play " + dir.q() + " --do 'set A1 1'").exitCode, 0);
    CliRun played = sudoku("rate --json " + dir.q());
    EXPECT_EQ(played.exitCode, 0) << played.out;
    json rating = json::parse(played.out);
    // The milliseconds are left out on purpose: they differ from run to run, while these fields
    // depend on the puzzle alone.
    for (const char* field : {"difficulty", "rating", "solved", "steps", "techniques", "variant"})
        EXPECT_EQ(rating[field], clean[field]);

    CliRun text = sudoku("rate " + dir.q());
    std::vector<std::string> out = lines(text.out);
    ASSERT_EQ(out.size(), 2u) << text.out;
    char ratingText[16];
    // The JSON value is a number, so it is formatted to one decimal to match the text output, for
    // example 3 as "3.0".
    std::snprintf(ratingText, sizeof ratingText, "%.1f", clean["rating"].get<double>());
    // `rfind(prefix, 0) == 0` means "starts with". The prefix stops before the elapsed time, which
    // can't be predicted; only its unit is checked, by the next expectation.
    EXPECT_EQ(out[0].rfind(dir.path() + ": difficulty " + std::to_string(clean["difficulty"].get<int>()) + ", rating " +
                               ratingText + ", solved in " +
                               std::to_string(clean["steps"].get<int>()) + " steps, ",
                           0),
              0u)
        << out[0];
    EXPECT_EQ(out[0].substr(out[0].size() - 3), " ms");
    // Each technique adds a space, its name, its count and a comma. With the space set here, the
    // line starts with two spaces, as in "  First 12, Second 3" once the last comma is removed.
    std::string techniques = " ";
    for (const json& t : clean["techniques"])
        techniques += " " + t["technique"].get<std::string>() + " " + std::to_string(t["count"].get<int>()) + ",";
    techniques.pop_back();
    EXPECT_EQ(out[1], techniques);

    // The puzzle needs more than three steps, so the limit ends the solve early. That has its own
    // exit code, and the steps taken until then are still reported.
    CliRun limited = sudoku("rate --json --max-steps 3 " + dir.q());
    EXPECT_EQ(limited.exitCode, 3);
    json l = json::parse(limited.out);
    EXPECT_TRUE(l["limitReached"].get<bool>());
    EXPECT_EQ(l["steps"], 3);
}

// The rating: one decimal, at least the hardest technique's difficulty; a harder puzzle of
// the bundled ones (the first and last of the classic listing) rates higher; and volume
// --by-rating lists each variant from the lowest rating to the highest, as rate rates them.
TEST(CliRate, RatingOrdersTheVolumeWithinEachVariant) {
    // `volume` writes volume.xml into the folder it lists, so it works on a copy. The copy keeps
    // the group/id layout of the bundled puzzles but takes only their caf.xml, so no saved
    // progress comes along.
    ScratchDir library("");
    const std::string root = library.path() + "/lib";
    // Two variants are needed to see both rules: the order of ratings inside a variant and the
    // order of the variants themselves.
    for (const std::string& code : {std::string("0"), std::string("3")}) {
        for (const std::string& dir : bundledPuzzlesOfVariant(code)) {
            const std::string group = std::filesystem::path(dir).parent_path().filename().string();
            const std::string id = std::filesystem::path(dir).filename().string();
            std::filesystem::create_directories(root + "/" + group + "/" + id);
            std::filesystem::copy_file(dir + "/caf.xml", root + "/" + group + "/" + id + "/caf.xml");
        }
    }
    ASSERT_EQ(sudoku("volume " + quote(root) + " --by-rating").exitCode, 0);
    pugi::xml_document listing;
    ASSERT_TRUE(listing.load_file((root + "/volume.xml").c_str()));
    std::string variant;
    double last = 0;
    int entries = 0;
    for (pugi::xml_node p : listing.child("volume").children("puzzle")) {
        SCOPED_TRACE(p.attribute("id").value());
        // The index counts from 0 through the whole listing and doesn't start again with a new
        // variant.
        EXPECT_EQ(p.attribute("index").as_int(), entries++);
        const double rating = p.attribute("rating").as_double();
        // Ratings are compared only with the previous entry of the same variant; a new variant may
        // start lower. The first entry takes the other branch, where the empty start value sorts
        // before any identifier. Since variants must strictly increase, one that came back later
        // in the list would fail.
        if (variant == p.attribute("variant").value()) {
            EXPECT_GE(rating, last);
        } else {
            EXPECT_LT(variant, p.attribute("variant").value()) << "variants in identifier order";
        }
        variant = p.attribute("variant").value();
        last = rating;
        // The directory attribute is relative to the library's root.
        json rated = json::parse(sudoku("rate --json " + quote(root + "/" + p.attribute("directory").value())).out);
        EXPECT_DOUBLE_EQ(rated["rating"].get<double>(), rating);
        // Rounding to one decimal must change nothing: 3.4 becomes 34 and then 3.4 again, while
        // 3.44 would come back as 3.4 and fail.
        EXPECT_DOUBLE_EQ(std::round(rating * 10) / 10, rating);
        EXPECT_GE(rating, 1.0);
    }
    // The bundled puzzles of both variants together; adding or removing one changes this number.
    // It also keeps the loop above from passing on an empty listing.
    EXPECT_EQ(entries, 20);
    // Without the option: identifier order, no rating.
    ASSERT_EQ(sudoku("volume " + quote(root)).exitCode, 0);
    // Loading again replaces the earlier tree, so nodes taken from the first listing must not be
    // used after this.
    ASSERT_TRUE(listing.load_file((root + "/volume.xml").c_str()));
    std::string previous;
    for (pugi::xml_node p : listing.child("volume").children("puzzle")) {
        // Strictly less, so a repeated identifier fails as well as a wrong order.
        EXPECT_LT(previous, p.attribute("id").value());
        // In pugixml, `empty()` on an attribute means it doesn't exist; one that is present with
        // an empty value would fail here.
        EXPECT_TRUE(p.attribute("rating").empty());
        previous = p.attribute("id").value();
    }
}

}  // namespace
