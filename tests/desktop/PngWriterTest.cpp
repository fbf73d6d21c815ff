/*
 * Writes pixel patterns with WritePng and reads them back through stb_image, a separate decoder,
 * so a mistake in the writer cannot cancel itself out. Each test works in a folder of its own,
 * made before it and removed after it, and then lists that folder to see that only the expected
 * files remain.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "platform/raster/PngWriter.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side apart; the removal below clears what an
        // earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("ragfield-png-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Names in the folder other than the expected ones (temporary files left behind).
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir_;
};

std::vector<uint8_t> Pattern(int w, int h, int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    // The i / 7 term breaks the repeat that i * 37 alone has every 256 bytes, which is exactly one
    // row at width 64; without it all rows of the large picture would be equal and swapped rows
    // would go unnoticed.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + static_cast<size_t>(seed) * 101 + i / 7) & 0xff);
    return px;
}

std::vector<uint8_t> Load(const fs::path& path, int& w, int& h) {
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    std::vector<uint8_t> out;
    // A file that cannot be decoded gives an empty result, which never equals a pattern.
    if (data) out.assign(data, data + static_cast<size_t>(w * h * 4));
    stbi_image_free(data);
    return out;
}

TEST_F(PngWriterTest, RoundTripKeepsEveryPixelAndLeavesNoTemporaryFile) {
    const int w = 37, h = 23;  // odd sizes catch row stride mistakes
    std::vector<uint8_t> px = Pattern(w, h, 1);
    const fs::path path = dir_ / "shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), px.data(), w, h, &error)) << error;
    int rw = 0, rh = 0;
    EXPECT_EQ(Load(path, rw, rh), px);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});
}

TEST_F(PngWriterTest, OverwritingReplacesTheWholeFile) {
    const fs::path path = dir_ / "shot.png";
    std::vector<uint8_t> big = Pattern(64, 64, 2), small = Pattern(3, 2, 3);
    ASSERT_TRUE(WritePng(path.string(), big.data(), 64, 64));
    ASSERT_TRUE(WritePng(path.string(), small.data(), 3, 2));
    int rw = 0, rh = 0;
    EXPECT_EQ(Load(path, rw, rh), small);
    EXPECT_EQ(rw, 3);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(PngWriterTest, FailuresReportAndLeaveNothingBehind) {
    std::vector<uint8_t> px = Pattern(4, 4, 4);
    std::string error;
    // The parent folder does not exist. The empty listing at the end also shows that it was not
    // created.
    EXPECT_FALSE(WritePng((dir_ / "missing" / "shot.png").string(), px.data(), 4, 4, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(WritePng((dir_ / "empty.png").string(), px.data(), 0, 4, &error));
    EXPECT_FALSE(WritePng((dir_ / "null.png").string(), nullptr, 4, 4, &error));
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace rf
