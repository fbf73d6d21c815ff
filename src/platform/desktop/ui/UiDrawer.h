#pragma once
// Draws the headless interface toolkit with Dear ImGui: every root canvas of the world's UiSystem
// back to front, each element that IsDrawn() at its ScreenRect(), at GroupAlpha() x its colour's
// alpha (halved on and under a control that cannot be used), clipped to every ancestor that clips
// its children, images tinted by the state of a control on the same object. Images draw their
// colour (or a registered picture; square icons and portraits keep their shape), filled ones only
// their filled part, with their corner radius and an outline inside the edge (a toggle that is on
// adds its onOutlineColor ring); texts, outlined ones over a dark ring, are laid out in their
// rectangle by alignment, wrapped at its width, at fontSize x the element's screen pixels per
// unit; sliders, and toggles with neither a check-mark graphic nor a picture, draw a simple look
// of their own. The interface's screen size maps onto the picture, so a picture of another size
// shows the same layout scaled. Every icon and design swatch is painted in code at construction.
//
// Texts use a CJK font whose atlas holds only the characters the game uses: printable ASCII and
// Latin-1, the strings of every Text under the canvases when CollectGlyphs runs, strings given to
// AddGlyphs, and any character a drawn text needs that is missing (added for the next frame).
//
// Owns an ImGui context and ImGui's OpenGL 3 renderer on it; needs a current GL context for
// construction, frames and destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Vector2.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace rf {

class Canvas;
class Image;
class Text;
class Transform;
class UiElement;
class World;
struct Rect;

struct UiDrawerOptions {
    std::string fontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    int fontFace = 2;            // face in the collection: Simplified Chinese
    float atlasPixelSize = 40.0f;  // glyphs are rasterised at this size and scaled when drawn
};

// How an image with a picture name and no registered picture is drawn.
enum class SpriteShape { Rectangle, Rounded, Circle };

class UiDrawer {
public:
    static constexpr int kIconSide = 96;  // pixels of a painted icon
    explicit UiDrawer(UiDrawerOptions options = {});
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    ImGuiContext* context() const { return context_; }
    // False when the CJK font could not be read (ImGui's own font is used then; see fontError).
    bool fontLoaded() const { return fontLoaded_; }
    const std::string& fontError() const { return fontError_; }

    // Characters of `utf8` go into the atlas (rebuilt at the next BeginFrame when any is new).
    void AddGlyphs(std::string_view utf8);
    // Adds the strings of every Text under the world's canvases, shown or not.
    void CollectGlyphs(const World& world);
    // True when the character is in the atlas as built now.
    bool HasGlyph(char32_t c) const;
    // Characters ever asked for (built or waiting for the next rebuild).
    int glyphCount() const { return glyphCount_; }

    // A picture drawn by images with that sprite name (RGBA, rows top down).
    void RegisterSprite(const std::string& name, const uint8_t* rgba, int width, int height);
    // Paints every icon of SpriteNames::Icons() as "icon/<name>" and the age plates (done at
    // construction).
    void RegisterIcons();
    // Paints the swatch "icon/design/<LevelDesign>" of every design from DesignSwatchOf (done at
    // construction; again after the swatch colours change).
    void RegisterDesignSwatches();
    // True when a picture is registered under the name.
    bool HasSprite(const std::string& name) const {
        auto it = sprites_.find(name);
        return it != sprites_.end() && it->second.texture != 0;
    }
    // The shape drawn for a sprite name without a picture (default Rounded).
    void SetSpriteShape(const std::string& name, SpriteShape shape);

    // Starts an ImGui frame for a picture of `width` x `height` pixels (rebuilding the atlas first
    // when characters were added). The caller may add its own ImGui windows until EndFrame.
    void BeginFrame(int width, int height, float deltaTime);
    // Appends the world's interface to the current frame (under any ImGui windows).
    void Draw(const World& world);
    // Renders the frame into the bound framebuffer.
    void EndFrame();

private:
    struct Sprite {
        unsigned texture = 0;
        SpriteShape shape = SpriteShape::Rounded;
    };
    struct Mapping;  // interface screen pixels to ImGui picture pixels

    void RebuildAtlas();
    void DrawTree(const Transform& t, const Mapping& m, ImDrawList* dl);
    void DrawImage(const Image& image, const Mapping& m, ImDrawList* dl);
    void DrawText(const Text& text, const Mapping& m, ImDrawList* dl);
    void DrawSlider(const UiElement& e, float value01, bool vertical, bool reversed, const Mapping& m, ImDrawList* dl);
    void DrawToggleBox(const UiElement& e, bool on, const Mapping& m, ImDrawList* dl);
    void NoteMissingGlyphs(std::string_view utf8);

    UiDrawerOptions options_;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool fontLoaded_ = false;
    std::string fontError_;
    std::vector<uint8_t> fontData_;
    struct GlyphSet;
    std::unique_ptr<GlyphSet> glyphs_;
    int glyphCount_ = 0;
    bool atlasDirty_ = true;
    std::unordered_map<std::string, Sprite> sprites_;
    std::vector<Canvas*> canvases_;
    std::vector<Vector2> polygon_;
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines_;
    std::vector<Text*> textScratch_;
};

}  // namespace rf
