#pragma once
// The looks that have impostor pictures, by key, in the atlas's slots: a look keeps its slot while
// it is drawn; a new look takes a free slot, else the one unused for longest, but never one drawn
// in the same picture. GL-free bookkeeping; the renderer takes the pictures (ImpostorAtlas).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Bounds.h"
#include "platform/desktop/render/ImpostorInstance.h"
#include "platform/desktop/render/ShapeInstance.h"

namespace rf {

// A look to take pictures of: its shapes and the box around them, in the unit's own axes and size
// (the unit's own scale left out).
struct ImpostorBake {
    int slot = -1;
    Bounds bounds;
    std::vector<std::pair<MeshKind, ShapeInstance>> shapes;
};

// The part of a picture the look covers, as a centre and half sizes along the picture's x and y,
// where the whole cell spans -1 to 1: quads are cut to it, so that no pixel around the unit is
// shaded only to be thrown away.
struct ImpostorRect {
    float x = 0.0f, y = 0.0f, halfWidth = 1.0f, halfHeight = 1.0f;
};
// The rect of picture `view` of a look whose box in its own axes is `bounds`.
ImpostorRect ImpostorRectOf(const Bounds& bounds, int view);

class ImpostorLooks {
public:
    explicit ImpostorLooks(int slots);

    // The slot holding `key`, marked as drawn in `picture`; -1 when the look has no pictures.
    int Find(uint64_t key, uint64_t picture);
    // A slot for the new look `key`, marked as drawn in `picture`; -1 when every slot is drawn in
    // this picture.
    int Claim(uint64_t key, const Bounds& bounds, uint64_t picture);
    uint64_t key(int slot) const { return entries_[static_cast<size_t>(slot)].key; }
    const Bounds& bounds(int slot) const { return entries_[static_cast<size_t>(slot)].bounds; }
    const ImpostorRect& rect(int slot, int view) const { return entries_[static_cast<size_t>(slot)].rects[static_cast<size_t>(view)]; }
    // Marks `slot` as drawn in `picture`.
    void Touch(int slot, uint64_t picture) { entries_[static_cast<size_t>(slot)].lastPicture = picture; }

private:
    struct Entry {
        uint64_t key = 0;
        bool taken = false;
        uint64_t lastPicture = 0;
        Bounds bounds;
        std::array<ImpostorRect, kImpostorViews> rects;
    };
    std::vector<Entry> entries_;
};

}  // namespace rf
