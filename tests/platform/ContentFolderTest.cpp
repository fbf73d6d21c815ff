// Where the game finds its content: the named folder alone when one is named, otherwise the source
// tree through the build marker, otherwise the installed folder, and a line naming every place
// looked in when none is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/ContentFolder.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ragfield-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
        MakeContent(root / "prefix/share/ragfield");
        MakeContent(root / "source/data");
        fs::create_directories(root / "half");
        std::ofstream(root / "half/roster.json") << "{}";
        search.executable = root / "prefix/bin/ragfield";
        search.installedRelative = "../share/ragfield";
        search.required = {"roster.json", "troops"};
    }
    void TearDown() override { fs::remove_all(root); }
    static void MakeContent(const fs::path& dir) {
        fs::create_directories(dir / "troops");
        std::ofstream(dir / "roster.json") << "{}";
    }
    void Marker(const fs::path& content) { std::ofstream(root / "prefix/bin" / kBuildTreeMarker) << content.string() << "\n"; }

    fs::path root;
    ContentSearch search;
};

TEST_F(ContentFolderTest, NamedFolderIsTheOnlyOneTried) {
    struct Case {
        bool option;
        fs::path dir;
        bool ok;
        std::string error;
    } cases[] = {
        {true, "source/data", true, ""},
        {false, "source/data", true, ""},
        {true, "half", false, "--content " + (root / "half").string() + ": not a content folder (troops missing)"},
        {false, "half", false, "RAGFIELD_DATA " + (root / "half").string() + ": not a content folder (troops missing)"},
        {true, "nowhere", false, "--content " + (root / "nowhere").string() + ": not a content folder (no such folder)"},
    };
    for (const Case& c : cases) {
        ContentSearch s = search;
        if (c.option) {
            s.option = root / c.dir;
        } else {
            s.environment = (root / c.dir).string();
        }
        const ContentFound found = FindContentFolder(s);
        EXPECT_TRUE(found.userNamed);
        EXPECT_EQ(found.ok(), c.ok) << c.dir;
        EXPECT_EQ(found.error, c.error);
        if (c.ok) {
            EXPECT_EQ(found.dir, root / c.dir);
        }
    }
    // The option wins over the variable.
    ContentSearch both = search;
    both.option = root / "source/data";
    both.environment = (root / "half").string();
    EXPECT_EQ(FindContentFolder(both).dir, root / "source/data");
}

TEST_F(ContentFolderTest, BuildTreeMarkerThenInstalledFolder) {
    // Without a marker the executable is an installed one.
    ContentFound found = FindContentFolder(search);
    EXPECT_EQ(found.dir, root / "prefix/share/ragfield");
    EXPECT_FALSE(found.userNamed);
    // A marker beside the executable points at the source tree.
    Marker(root / "source/data");
    EXPECT_EQ(FindContentFolder(search).dir, root / "source/data");
    // A marker whose folder is incomplete falls through to the installed folder.
    Marker(root / "half");
    EXPECT_EQ(FindContentFolder(search).dir, root / "prefix/share/ragfield");
}

TEST_F(ContentFolderTest, NothingCompleteNamesEveryPlaceLookedIn) {
    Marker(root / "half");
    fs::remove(root / "prefix/share/ragfield/roster.json");
    const ContentFound found = FindContentFolder(search);
    EXPECT_FALSE(found.ok());
    EXPECT_FALSE(found.userNamed);
    EXPECT_EQ(found.error, "no game content found: looked in the source tree's " + (root / "half").string() +
                               " (troops missing), " + (root / "prefix/share/ragfield").string() +
                               " (roster.json missing); name one with --content DIR or RAGFIELD_DATA");
}

}  // namespace
}  // namespace rf
