#include "platform/desktop/ui/UiDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <fstream>
#include <iterator>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include "core/LevelDesign.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/desktop/render/GlApi.h"
#include "platform/desktop/ui/FillGeometry.h"
#include "platform/ui/Canvas.h"
#include "platform/desktop/ui/AgePlatePainter.h"
#include "platform/desktop/ui/IconPainter.h"
#include "platform/desktop/ui/VectorCanvas.h"
#include "platform/ui/DesignSwatch.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteNames.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace rf {

struct UiDrawer::GlyphSet {
    ImFontGlyphRangesBuilder builder;
    ImVector<ImWchar> ranges;
};

// Interface screen pixels (origin bottom left) to picture pixels (origin top left).
struct UiDrawer::Mapping {
    float sx = 1.0f, sy = 1.0f, height = 0.0f;
    ImVec2 TopLeft(const Rect& r) const { return {r.xMin * sx, height - r.yMax * sy}; }
    ImVec2 BottomRight(const Rect& r) const { return {r.xMax * sx, height - r.yMin * sy}; }
};

namespace {

ImU32 ToU32(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f),
                                                 std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)));
}

// Colour multiplier of a control's state: normal, highlighted, pressed, disabled.
Color StateTint(const GameObject& go) {
    const Selectable* s = go.GetComponent<Selectable>();
    if (!s) return Color::White();
    switch (s->state()) {
        case SelectionState::Normal: return {1, 1, 1, 1};
        case SelectionState::Highlighted: return {0.96f, 0.96f, 0.96f, 1};
        case SelectionState::Pressed: return {0.78f, 0.78f, 0.78f, 1};
        case SelectionState::Disabled: return {1, 1, 1, 1};  // faded by ControlAlpha instead
    }
    return Color::White();
}

// A control that cannot be used is drawn at half opacity, with everything on it (its icon, its
// caption): the nearest control on the object or above decides.
float ControlAlpha(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const Selectable* s = t->gameObject().GetComponent<Selectable>()) return s->IsInteractable() ? 1.0f : 0.5f;
    return 1.0f;
}

// Screen pixels of the picture per unit of the element (canvas scale, tweened scales).
float PixelsPerUnit(const UiElement& e, const Rect& screenRect, float pictureScale) {
    Vector2 local = e.size();
    float perUnit = local.y > 0.0f ? screenRect.height() / local.y : local.x > 0.0f ? screenRect.width() / local.x : 1.0f;
    return perUnit * pictureScale;
}

constexpr float kToggleOnOutline = 3.0f;  // units of the gold ring of a toggle that is on

// Whether `data` holds a font face `face` (a collection holds several, a single font one).
bool HasFace(const std::vector<uint8_t>& data, int face) {
    if (data.size() < 12 || face < 0) return false;
    if (std::memcmp(data.data(), "ttcf", 4) == 0) {
        uint32_t n = (uint32_t(data[8]) << 24) | (uint32_t(data[9]) << 16) | (uint32_t(data[10]) << 8) | data[11];
        return static_cast<uint32_t>(face) < n;
    }
    return face == 0;
}

// Triangle fan over `poly` (unit-square coordinates, y up) mapped onto the picture rectangle.
void EmitFan(ImDrawList* dl, const std::vector<Vector2>& poly, ImVec2 topLeft, ImVec2 bottomRight, ImU32 col,
             bool textured) {
    const int n = static_cast<int>(poly.size());
    if (n < 3) return;
    const ImVec2 white = dl->_Data->TexUvWhitePixel;
    dl->PrimReserve((n - 2) * 3, n);
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (const Vector2& p : poly) {
        ImVec2 pos{topLeft.x + p.x * (bottomRight.x - topLeft.x), bottomRight.y - p.y * (bottomRight.y - topLeft.y)};
        dl->PrimWriteVtx(pos, textured ? ImVec2(p.x, 1.0f - p.y) : white, col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
}

// Makes a drawer's ImGui context current for one call and gives the previous one back after.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~ContextScope() {
        if (previous_) ImGui::SetCurrentContext(previous_);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace

UiDrawer::UiDrawer(UiDrawerOptions options) : options_(std::move(options)), glyphs_(std::make_unique<GlyphSet>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();  // also made current when there was none
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");

    std::ifstream in(options_.fontPath, std::ios::binary);
    if (in) fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fontData_.empty()) fontError_ = "cannot read font " + options_.fontPath;
    else if (!HasFace(fontData_, options_.fontFace))
        fontError_ = "font " + options_.fontPath + " has no face " + std::to_string(options_.fontFace);
    fontLoaded_ = fontError_.empty();
    if (!fontLoaded_) fontData_.clear();

    glyphs_->builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (glyphs_->builder.GetBit(c)) ++glyphCount_;
    RebuildAtlas();
    RegisterIcons();
    RegisterDesignSwatches();
    if (previous) ImGui::SetCurrentContext(previous);
}

void UiDrawer::RegisterIcons() {
    for (std::string_view name : SpriteNames::Icons()) {
        VectorCanvas canvas(kIconSide);
        if (!IconPainter::Paint(name, canvas)) continue;
        const std::vector<uint8_t> rgba = canvas.Pixels();
        RegisterSprite("icon/" + std::string(name), rgba.data(), kIconSide, kIconSide);
    }
    for (int age : SpriteNames::AgePlates()) {
        VectorCanvas canvas(kIconSide);
        if (!AgePlatePainter::Paint(age, canvas)) continue;
        const std::vector<uint8_t> rgba = canvas.Pixels();
        RegisterSprite(SpriteNames::AgePlateName(age), rgba.data(), kIconSide, kIconSide);
    }
}

void UiDrawer::RegisterDesignSwatches() {
    for (std::string_view design : kLevelDesignNames) {
        const DesignSwatch sw = DesignSwatchOf(design);
        VectorCanvas canvas(kIconSide);
        canvas.RoundRect({0.0f, 0.0f}, {1.0f, 0.62f}, 0.0f, sw.sky);
        canvas.Circle({0.76f, 0.24f}, 0.09f, Color::Lerp(sw.sky, Color::White(), 0.6f));
        canvas.Polygon({{0.0f, 0.62f}, {0.22f, 0.50f}, {0.46f, 0.60f}, {0.70f, 0.46f}, {1.0f, 0.58f}, {1.0f, 1.0f}, {0.0f, 1.0f}},
                       Color::Lerp(sw.ground, Color::Black(), 0.18f));
        canvas.RoundRect({0.0f, 0.66f}, {1.0f, 1.0f}, 0.0f, sw.ground);
        const std::vector<uint8_t> rgba = canvas.Pixels();
        RegisterSprite("icon/design/" + std::string(design), rgba.data(), kIconSide, kIconSide);
    }
}

UiDrawer::~UiDrawer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    for (auto& [name, sprite] : sprites_)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous != context_ ? previous : nullptr);
}

void UiDrawer::AddGlyphs(std::string_view utf8) { NoteMissingGlyphs(utf8); }

void UiDrawer::NoteMissingGlyphs(std::string_view utf8) {
    const char* s = utf8.data();
    const char* end = s + utf8.size();
    while (s < end) {
        unsigned int c = 0;
        int len = ImTextCharFromUtf8(&c, s, end);
        if (len <= 0) break;
        s += len;
        if (c == 0 || c > 0xFFFF || glyphs_->builder.GetBit(c)) continue;
        glyphs_->builder.AddChar(static_cast<ImWchar>(c));
        ++glyphCount_;
        atlasDirty_ = true;
    }
}

void UiDrawer::CollectGlyphs(const World& world) {
    const UiSystem* ui = world.findSystem<UiSystem>();
    if (!ui) return;
    ui->RootCanvases(canvases_);
    for (Canvas* canvas : canvases_) {
        textScratch_.clear();
        canvas->gameObject().GetComponentsInChildren(textScratch_, true);
        for (const Text* t : textScratch_) NoteMissingGlyphs(t->text);
    }
}

bool UiDrawer::HasGlyph(char32_t c) const {
    // The font belongs to this drawer's atlas; no ImGui call is made, so no context is needed.
    return font_ && c <= 0xFFFF && font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

void UiDrawer::RebuildAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    const bool hadTexture = io.Fonts->TexID != nullptr;
    if (hadTexture) ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    glyphs_->ranges.clear();
    glyphs_->builder.BuildRanges(&glyphs_->ranges);
    font_ = nullptr;
    if (fontLoaded_) {
        ImFontConfig cfg;
        cfg.FontNo = options_.fontFace;
        cfg.FontDataOwnedByAtlas = false;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        font_ = io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), options_.atlasPixelSize,
                                               &cfg, glyphs_->ranges.Data);
    }
    if (!font_) font_ = io.Fonts->AddFontDefault();
    io.Fonts->Build();
    if (hadTexture) ImGui_ImplOpenGL3_CreateFontsTexture();
    atlasDirty_ = false;
}

void UiDrawer::RegisterSprite(const std::string& name, const uint8_t* rgba, int width, int height) {
    Sprite& s = sprites_[name];
    if (!s.texture) glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void UiDrawer::SetSpriteShape(const std::string& name, SpriteShape shape) { sprites_[name].shape = shape; }

void UiDrawer::BeginFrame(int width, int height, float deltaTime) {
    ContextScope scope(context_);
    if (atlasDirty_) RebuildAtlas();
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
}

void UiDrawer::EndFrame() {
    ContextScope scope(context_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiDrawer::Draw(const World& world) {
    ContextScope scope(context_);
    const UiSystem* ui = world.findSystem<UiSystem>();
    if (!ui) return;
    const ImGuiIO& io = ImGui::GetIO();
    Vector2 screen = ui->screenSize();
    Mapping m;
    m.sx = screen.x > 0 ? io.DisplaySize.x / screen.x : 1.0f;
    m.sy = screen.y > 0 ? io.DisplaySize.y / screen.y : 1.0f;
    m.height = io.DisplaySize.y;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ui->RootCanvases(canvases_);
    for (Canvas* canvas : canvases_)
        if (canvas->gameObject().activeInHierarchy()) DrawTree(canvas->transform(), m, dl);
}

void UiDrawer::DrawTree(const Transform& t, const Mapping& m, ImDrawList* dl) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (const auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && !canvas->enabled()) return;
    for (const auto& c : go.components()) {
        const Component* comp = c.get();
        if (const auto* image = dynamic_cast<const Image*>(comp)) {
            if (image->IsDrawn()) DrawImage(*image, m, dl);
        } else if (const auto* text = dynamic_cast<const Text*>(comp)) {
            if (text->IsDrawn()) DrawText(*text, m, dl);
        } else if (const auto* slider = dynamic_cast<const Slider*>(comp)) {
            if (slider->IsDrawn()) {
                SliderDirection d = slider->direction;
                DrawSlider(*slider, slider->normalizedValue(), d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom,
                           d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom, m, dl);
            }
        } else if (const auto* toggle = dynamic_cast<const Toggle*>(comp)) {
            // A toggle with a picture of its own shows its state by that (and its outline).
            if (toggle->IsDrawn() && !toggle->graphic && !go.GetComponent<Image>()) DrawToggleBox(*toggle, toggle->isOn(), m, dl);
        }
    }
    const UiElement* holder = go.GetComponent<UiElement>();
    const bool clip = holder && holder->clipsChildren();
    if (clip) {
        Rect r = holder->ScreenRect();
        dl->PushClipRect(m.TopLeft(r), m.BottomRight(r), true);
    }
    for (const Transform* child : t.children()) DrawTree(*child, m, dl);
    if (clip) dl->PopClipRect();
}

void UiDrawer::DrawImage(const Image& image, const Mapping& m, ImDrawList* dl) {
    Rect r = image.ScreenRect();
    if (r.width() <= 0.0f || r.height() <= 0.0f) return;
    const GameObject& go = image.gameObject();
    Color tint = StateTint(go);
    const Color& c = image.color;
    const float fade = image.GroupAlpha() * ControlAlpha(go);
    float alpha = c.a * tint.a * fade;
    ImU32 col = ToU32(c.r * tint.r, c.g * tint.g, c.b * tint.b, alpha);
    ImVec2 a = m.TopLeft(r), b = m.BottomRight(r);
    const float perUnit = PixelsPerUnit(image, r, m.sy);
    const float rounding = std::min(image.cornerRadius * perUnit, std::min(b.x - a.x, b.y - a.y) * 0.5f);

    unsigned texture = 0;
    SpriteShape shape = image.sprite.empty() ? SpriteShape::Rectangle : SpriteShape::Rounded;
    if (!image.sprite.empty())
        if (auto it = sprites_.find(image.sprite); it != sprites_.end()) {
            texture = it->second.texture;
            shape = it->second.shape;
        }

    if (alpha > 0.0f) {
        if (image.type == ImageType::Filled && image.fillAmount() < 1.0f) {
            FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), polygon_);
            if (texture) dl->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
            // Adjacent fan triangles must meet without anti-aliased seams.
            ImDrawListFlags flags = dl->Flags;
            dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
            EmitFan(dl, polygon_, a, b, col, texture != 0);
            dl->Flags = flags;
            if (texture) dl->PopTextureID();
        } else if (texture) {
            const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
            if (image.preserveAspect || image.sprite.starts_with("icon/") || image.sprite.starts_with("troop/")) {
                // Square pictures keep their shape, centred in a rectangle of another shape.
                const float side = std::min(b.x - a.x, b.y - a.y);
                const ImVec2 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
                const ImVec2 sa(mid.x - side * 0.5f, mid.y - side * 0.5f), sb(mid.x + side * 0.5f, mid.y + side * 0.5f);
                dl->AddImageRounded(id, sa, sb, ImVec2(0, 0), ImVec2(1, 1), col, std::min(rounding, side * 0.5f));
            } else {
                dl->AddImageRounded(id, a, b, ImVec2(0, 0), ImVec2(1, 1), col, rounding);
            }
        } else if (image.cornerRadius > 0.0f || shape == SpriteShape::Rectangle) {
            dl->AddRectFilled(a, b, col, rounding);
        } else if (shape == SpriteShape::Rounded) {
            dl->AddRectFilled(a, b, col, std::min(b.x - a.x, b.y - a.y) * 0.15f);
        } else {
            dl->AddCircleFilled(ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f), std::min(b.x - a.x, b.y - a.y) * 0.5f, col, 48);
        }
    }

    // Outlines lie inside the edge, so a ring never grows the element.
    auto outline = [&](Color oc, float units) {
        const float w = std::max(units * perUnit, 1.0f);
        const float ring = oc.a * fade;
        if (ring <= 0.0f) return;
        const float h = w * 0.5f;
        dl->AddRect(ImVec2(a.x + h, a.y + h), ImVec2(b.x - h, b.y - h), ToU32(oc.r, oc.g, oc.b, ring), std::max(rounding - h, 0.0f), 0, w);
    };
    if (image.outlineWidth > 0.0f) outline(image.outlineColor, image.outlineWidth);
    if (const Toggle* toggle = go.GetComponent<Toggle>(); toggle && toggle->isOn() && toggle->onOutlineColor.a > 0.0f &&
                                                         go.GetComponent<Image>() == &image)
        outline(toggle->onOutlineColor, kToggleOnOutline);
}

void UiDrawer::DrawText(const Text& text, const Mapping& m, ImDrawList* dl) {
    if (text.text.empty() || !font_) return;
    NoteMissingGlyphs(text.text);
    Rect r = text.ScreenRect();
    // Screen pixels per unit of the element, so tweened scales and canvas scaling size the text.
    float px = static_cast<float>(text.fontSize) * PixelsPerUnit(text, r, m.sy);
    const float fade = text.GroupAlpha() * ControlAlpha(text.gameObject());
    float alpha = text.color.a * fade;
    if (px < 1.0f || alpha <= 0.0f) return;
    ImU32 col = ToU32(text.color.r, text.color.g, text.color.b, alpha);
    ImVec2 a = m.TopLeft(r), b = m.BottomRight(r);
    const float width = b.x - a.x;
    const float scale = px / font_->FontSize;

    lines_.clear();
    const char* s = text.text.data();
    const char* end = s + text.text.size();
    while (s < end) {
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        if (!nl) nl = end;
        const char* lineEnd = nl;
        bool wrapped = false;
        if (text.wrap && width > 0.0f) {
            const char* w = font_->CalcWordWrapPositionA(scale, s, nl, width);
            if (w <= s) {
                unsigned int c = 0;
                w = s + std::max(ImTextCharFromUtf8(&c, s, nl), 1);  // always make progress
            }
            if (w < nl) {
                lineEnd = w;
                wrapped = true;
            }
        }
        lines_.push_back({s, lineEnd, font_->CalcTextSizeA(px, FLT_MAX, 0.0f, s, lineEnd).x});
        s = lineEnd;
        if (wrapped) {
            while (s < nl && (*s == ' ' || *s == '\t')) ++s;
        } else if (s < end) {
            ++s;  // the newline
        }
    }
    const float total = static_cast<float>(lines_.size()) * px;
    const int align = static_cast<int>(text.alignment);
    const int row = align / 3, column = align % 3;  // upper/middle/lower, left/centre/right
    float y = row == 0 ? a.y : row == 1 ? a.y + (b.y - a.y - total) * 0.5f : b.y - total;
    // The dark ring of an outlined text: the text drawn around its place first.
    const float ring = std::max(1.0f, px / 16.0f);
    const ImU32 ringCol = ToU32(text.outlineColor.r, text.outlineColor.g, text.outlineColor.b, text.outlineColor.a * fade);
    constexpr float kRingDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (const Line& line : lines_) {
        float x = column == 0 ? a.x : column == 1 ? a.x + (width - line.width) * 0.5f : b.x - line.width;
        if (text.outline)
            for (const auto& d : kRingDirs) dl->AddText(font_, px, ImVec2(x + d[0] * ring, y + d[1] * ring), ringCol, line.begin, line.end);
        dl->AddText(font_, px, ImVec2(x, y), col, line.begin, line.end);
        y += px;
    }
}

void UiDrawer::DrawSlider(const UiElement& e, float value01, bool vertical, bool reversed, const Mapping& m, ImDrawList* dl) {
    Rect r = e.ScreenRect();
    Color tint = StateTint(e.gameObject());
    float alpha = e.GroupAlpha() * tint.a * ControlAlpha(e.gameObject());
    if (alpha <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
    ImVec2 a = m.TopLeft(r), b = m.BottomRight(r);
    float thick = vertical ? (b.x - a.x) : (b.y - a.y);
    dl->AddRectFilled(a, b, ToU32(0.12f * tint.r, 0.12f * tint.g, 0.14f * tint.b, 0.85f * alpha), thick * 0.5f);
    ImVec2 fa = a, fb = b, knob;
    if (vertical) {
        float y = reversed ? a.y + (b.y - a.y) * value01 : b.y - (b.y - a.y) * value01;
        (reversed ? fb.y : fa.y) = y;
        knob = ImVec2((a.x + b.x) * 0.5f, y);
    } else {
        float x = reversed ? b.x - (b.x - a.x) * value01 : a.x + (b.x - a.x) * value01;
        (reversed ? fa.x : fb.x) = x;
        knob = ImVec2(x, (a.y + b.y) * 0.5f);
    }
    dl->AddRectFilled(fa, fb, ToU32(0.30f * tint.r, 0.62f * tint.g, 1.0f * tint.b, alpha), thick * 0.5f);
    dl->AddCircleFilled(knob, thick * 0.8f, ToU32(tint.r, tint.g, tint.b, alpha), 24);
}

void UiDrawer::DrawToggleBox(const UiElement& e, bool on, const Mapping& m, ImDrawList* dl) {
    Rect r = e.ScreenRect();
    Color tint = StateTint(e.gameObject());
    float alpha = e.GroupAlpha() * tint.a * ControlAlpha(e.gameObject());
    if (alpha <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
    ImVec2 a = m.TopLeft(r), b = m.BottomRight(r);
    float side = std::min(b.x - a.x, b.y - a.y);
    ImVec2 ba(a.x, (a.y + b.y - side) * 0.5f), bb(a.x + side, (a.y + b.y + side) * 0.5f);
    dl->AddRectFilled(ba, bb, ToU32(0.95f * tint.r, 0.95f * tint.g, 0.95f * tint.b, alpha), side * 0.15f);
    if (on) {
        float inset = side * 0.22f;
        dl->AddRectFilled(ImVec2(ba.x + inset, ba.y + inset), ImVec2(bb.x - inset, bb.y - inset),
                          ToU32(0.20f * tint.r, 0.45f * tint.g, 0.95f * tint.b, alpha), side * 0.1f);
    }
}

}  // namespace rf
