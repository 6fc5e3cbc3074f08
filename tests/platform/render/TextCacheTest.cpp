// The text cache as a window resized step by step meets it: every step asks
// for its texts at new sizes. The fonts it keeps open stay few, all read from
// one copy of each font file, the texts it keeps stay within their memory,
// and a size opened again renders as it did.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/internal/RenderDevice.h"
#include "support/UIFixture.h"

namespace flail::test {
namespace {
namespace fs = std::filesystem;

// How many of this process's open files are `file`.
int handlesOn(const fs::path& file) {
    int n = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        n += fs::read_symlink(fd.path(), error) == file && !error;
    }
    return n;
}

// Pixels of the text's white glyphs in a frame read back.
int whitePixels(const std::vector<unsigned char>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
    return n;
}

TextStyle outlined(int size) {
    TextStyle style;
    style.pixelSize = size;
    style.outline = 2;
    return style;
}

class TextCacheTest : public UITest {
protected:
    RenderDevice& device() { return *window->device(); }
    // One frame with `text` at `size` in the middle of the screen, as read back.
    std::vector<unsigned char> drawn(const std::string& text, int size) {
        device().beginFrame(Color::black(), 1280, 720);
        device().drawText(text, outlined(size), Rect{0, 0, 1280, 720}, {0.5f, 0.5f}, Color::white(),
                          Color{0, 0, 1, 1});
        device().endFrame();
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(device().readPixels(rgba, width, height));
        return rgba;
    }
    void emptyFrames(int n) {
        for (int i = 0; i < n; ++i) {
            device().beginFrame(Color::black(), 1280, 720);
            device().endFrame();
        }
    }
};

TEST_F(TextCacheTest, ManySizesKeepFewFontsOpenAndTheSameLook) {
    const fs::path font = fs::canonical(fontPath(false));
    const std::vector<unsigned char> first = drawn("Round 1", 24);
    ASSERT_GT(whitePixels(first), 100);
    for (int size = 8; size <= 200; ++size) device().measureText("Round " + std::to_string(size), outlined(size), 0.5f);
    EXPECT_LE(handlesOn(font), 1) << "one copy of the font file, not one per size";
    EXPECT_LE(device().openFonts(), TextCache::kMostFonts);
    EXPECT_LE(device().cachedTextBytes(), TextCache::kMostTextBytes);
    emptyFrames(400);  // long enough for the texts themselves to be forgotten
    EXPECT_EQ(device().cachedTexts(), 0u);
    EXPECT_TRUE(drawn("Round 1", 24) == first) << "size 24 opened again renders as it first did";
}

}  // namespace
}  // namespace flail::test
