/*
 * Walks a built holder's shown objects, turns each broken layout rule into a line of text, then
 * compares the tap targets in pairs. Check tests every element's rectangle first and then its
 * text, leaning on LinesNeeded for wrapping and on WorstContrast for legibility. LinesNeeded adds
 * up font widths over the pieces of each line, and WorstContrast composites colours before
 * comparing their luminance. The font is the only state kept between calls, so Create must have
 * loaded it before anything is measured. Rectangles come from the canvas as built, so one call
 * covers one screen size.
 */
#include "screens/layout/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screens/layout/HolderLayout.h"

namespace rf {

namespace {

constexpr float kSlack = 0.5f;  // units of rounding a rule forgives

// Undoes the sRGB curve, because the luminance weights apply to linear light: 0.5 becomes about
// 0.214.
double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
// The result is opaque because `under` is taken as opaque, whatever its own alpha says. White at
// alpha 0.25 over black gives 0.25 in each channel.
Color Over(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a), top.b * top.a + under.b * (1 - top.a), 1};
}

// Character starts of a UTF-8 text with whether a line may break before each.
struct Piece {
    // A view into the caller's text, valid only while that text lives.
    std::string_view text;
    bool space;
};
// "go 开始" splits into "go", a space, "开" and "始". Each space is a piece of its own, so a run of
// spaces can be dropped one by one at a break.
std::vector<Piece> Pieces(std::string_view line) {
    std::vector<Piece> out;
    size_t i = 0;
    while (i < line.size()) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == ' ') {
            out.push_back({line.substr(i, 1), true});
            ++i;
        } else if (b >= 0x80) {  // a Chinese character (or other wide one) stands alone
            // The lead byte gives the length: 0xE5 shifted right by 4 is 0xE, so three bytes. A
            // byte that leads nothing counts as one, which keeps the loop moving, and the min
            // below stops a cut-off character from reading past the end.
            size_t n = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
            out.push_back({line.substr(i, std::min(n, line.size() - i)), false});
            i += n;
        } else {  // an ASCII word up to the next space or wide character
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && static_cast<unsigned char>(line[j]) < 0x80) ++j;
            out.push_back({line.substr(i, j - i), false});
            i = j;
        }
    }
    return out;
}

struct Named {
    const GameObject* go;
    std::string name;
};

// Matches by address, not by name. An object without an entry of its own, such as a button's
// caption, is named through its parent, as in "startGame_Btn/Caption"; the recursion ends at a
// known element or at the top of the tree.
std::string NameOf(const HolderLayout& layout, const GameObject& go) {
    for (const auto& [name, entry] : layout.elements)
        if (entry.object == &go) return name;
    const Transform* p = go.transform().parent();
    return (p ? NameOf(layout, p->gameObject()) + "/" : std::string()) + go.name();
}

// The colour shown behind an element: the nearest picture-less image on it or above (its own
// image for a control's caption), or none over the 3D view.
const Image* Backdrop(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const Image* image = t->gameObject().GetComponent<Image>(); image && image->sprite.empty() && image->color.a > 0.0f)
            return image;
    return nullptr;
}

// The search starts at the parent, so a scroll view is itself measured against what holds it.
// `view` stays untouched on false, which lets the caller preset it, and the innermost scroll view
// wins when they are nested.
bool InsideScrollContent(const GameObject& go, Rect& view) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (const ScrollView* s = t->gameObject().GetComponent<ScrollView>()) {
            view = s->CanvasRect();
            return true;
        }
    return false;
}

bool IsAncestor(const GameObject& a, const GameObject& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

// An inactive object hides its whole subtree. Parents come before their children, so problems are
// reported in tree order.
void Collect(const Transform& t, std::vector<const GameObject*>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    out.push_back(&t.gameObject());
    for (const Transform* c : t.children()) Collect(*c, out);
}

}  // namespace

std::unique_ptr<LayoutCheck> LayoutCheck::Create(std::string& error) {
    std::unique_ptr<FontFace> font = FontFace::Load(kFontPath, kFontFamily, error);
    if (!font) return nullptr;
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<LayoutCheck>(new LayoutCheck(std::move(font)));
}

double LayoutCheck::Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White against
    // black gives 1.05 / 0.05 = 21.
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

double LayoutCheck::WorstContrast(Color fg, Color bg) {
    double worst = 21.0;
    for (Color under : {Color::Black(), Color::White()}) {
        const Color back = Over(bg, under);
        // The text is laid over the background as already composited. White on half-transparent
        // black reaches 21 over black but only about 3.98 over white, so 3.98 is returned.
        worst = std::min(worst, Contrast(Over(fg, back), back));
    }
    return worst;
}

float LayoutCheck::Width(std::string_view text, float size) const { return static_cast<float>(font_->Measure(text, size)); }

int LayoutCheck::LinesNeeded(std::string_view text, float size, float width) const {
    int lines = 0;
    size_t start = 0;
    // The test is <= so that an empty text still takes one line and "a\n" takes two; after the
    // last line `start` is one past the size, which ends the loop.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        ++lines;
        float x = 0.0f;
        for (const Piece& p : Pieces(text.substr(start, nl - start))) {
            const float w = Width(p.text, size);
            if (x + w <= width + kSlack) {
                x += w;
                continue;
            }
            if (p.space) continue;  // a space at a break is dropped
            // A piece wider than the box fails the test above even at x = 0, so it is caught here
            // before a line is counted for it.
            if (w > width + kSlack) return -1;
            ++lines;
            x = w;
        }
        start = nl + 1;
    }
    return lines;
}

void LayoutCheck::Check(const HolderLayout& layout, std::vector<std::string>& problems) const {
    const Canvas& canvas = *layout.canvas;
    const Vector2 screen = canvas.screenSize();
    const std::string at = " at " + std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    const Rect bounds = canvas.CanvasRect();
    auto fail = [&](const GameObject& go, const std::string& what) {
        problems.push_back(layout.label() + ": " + NameOf(layout, go) + ": " + what + at);
    };

    std::vector<const GameObject*> shown;
    Collect(layout.root->transform(), shown);
    std::vector<const UiElement*> taps;
    for (const GameObject* go : shown) {
        const UiElement* e = go->GetComponent<UiElement>();
        // The root is exempt from every rule below, as are objects without a UI element.
        if (!e || go == layout.root) continue;
        const Rect r = e->CanvasRect();
        Rect view = bounds;
        const bool scrolled = InsideScrollContent(*go, view);
        // Scroll content may run past the view's ends, never past its sides.
        const bool outside = r.xMin < view.xMin - kSlack || r.xMax > view.xMax + kSlack ||
                             (!scrolled && (r.yMin < view.yMin - kSlack || r.yMax > view.yMax + kSlack));
        if (outside) fail(*go, scrolled ? "outside its scroll view" : "outside the canvas");

        // A target faded out by its group is left out of the tap rules, but its bounds and text
        // are still checked.
        if ((go->GetComponent<Selectable>() || go->GetComponent<ScrollView>()) && e->GroupAlpha() > 0.0f) {
            taps.push_back(e);
            if (std::min(r.width(), r.height()) < kMinTapTarget - kSlack)
                fail(*go, "tap target " + std::to_string(static_cast<int>(r.width())) + "x" + std::to_string(static_cast<int>(r.height())) +
                              " is under 44 units");
        }

        if (const Text* text = go->GetComponent<Text>(); text && !text->text.empty()) {
            const float size = static_cast<float>(text->fontSize);
            const int lines = LinesNeeded(text->text, size, e->width());
            // Without wrapping, only newlines may start a line: "Won\nBattle" is allowed two, and
            // a third would mean the width forced a break.
            if (lines < 0 || (!text->wrap && lines > 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'))))
                fail(*go, "text \"" + text->text + "\" is wider than its box");
            else if (static_cast<float>(lines) * size > e->height() + kSlack)
                fail(*go, "text \"" + text->text + "\" needs " + std::to_string(lines) + " lines of " + std::to_string(text->fontSize) +
                              " units, its box is " + std::to_string(static_cast<int>(e->height())) + " high");
            const Image* back = Backdrop(*go);
            Color behind;
            // The outline wins over any backdrop, since it is what touches the letters.
            if (text->outline) behind = text->outlineColor;
            else if (back) behind = back->color;
            else {
                fail(*go, "text over the 3D view without an outline");
                continue;
            }
            const double need = text->fontSize >= 26 ? 3.0 : 4.5;
            const double got = WorstContrast(text->color, behind);
            if (got < need)
                fail(*go, "contrast " + std::to_string(got).substr(0, 4) + ":1 against " + (back && !text->outline ? NameOf(layout, back->gameObject()) : "its outline") +
                              " is under " + std::to_string(need).substr(0, 3) + ":1");
        }
    }
    for (size_t i = 0; i < taps.size(); ++i)
        for (size_t j = i + 1; j < taps.size(); ++j) {
            const GameObject& a = taps[i]->gameObject();
            const GameObject& b = taps[j]->gameObject();
            // A control inside another, such as a button in its scroll view, is meant to lie over
            // it.
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const Rect ra = taps[i]->CanvasRect(), rb = taps[j]->CanvasRect();
            // Spans -50..50 and 10..110 share 40 units; spans that only touch give 0, and a gap
            // gives a negative number. Both directions must exceed the slack to count as an
            // overlap.
            const float w = std::min(ra.xMax, rb.xMax) - std::max(ra.xMin, rb.xMin);
            const float h = std::min(ra.yMax, rb.yMax) - std::max(ra.yMin, rb.yMin);
            if (w > kSlack && h > kSlack) fail(a, "overlaps " + NameOf(layout, b));
        }
}

}  // namespace rf
