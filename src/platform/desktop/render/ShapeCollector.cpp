#include "platform/desktop/render/ShapeCollector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/MathUtil.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/RenderLists.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/UnitAppearance.h"

namespace rf {

namespace {

// The camera's frustum for a picture of a given aspect ratio; the same corner test as
// Camera::IsVisible, which is used as it is when the aspect ratios agree.
class ViewCull {
public:
    ViewCull(const Camera& camera, float aspect) : camera_(camera) {
        useCamera_ = std::fabs(camera.aspect() - aspect) < 1e-4f;
        const Transform& t = camera.transform();
        inverse_ = Quaternion::Inverse(t.rotation());
        position_ = t.position();
        tanY_ = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
        tanX_ = tanY_ * aspect;
    }

    bool Visible(const Bounds& box) const {
        if (useCamera_) return camera_.IsVisible(box);
        Vector3 lo = box.Min(), hi = box.Max();
        uint32_t outside = 0x3f;  // one bit per plane: every corner so far lies outside it
        for (int i = 0; i < 8; ++i) {
            Vector3 c = inverse_ * (Vector3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z} - position_);
            uint32_t bits = (c.z < camera_.nearClipPlane ? 1u : 0u) | (c.z > camera_.farClipPlane ? 2u : 0u) |
                            (c.x > c.z * tanX_ ? 4u : 0u) | (c.x < -c.z * tanX_ ? 8u : 0u) |
                            (c.y > c.z * tanY_ ? 16u : 0u) | (c.y < -c.z * tanY_ ? 32u : 0u);
            outside &= bits;
            if (!outside) return true;
        }
        return false;
    }

private:
    const Camera& camera_;
    bool useCamera_;
    Quaternion inverse_;
    Vector3 position_;
    float tanX_, tanY_;
};

ShapeInstance MakeInstance(Quaternion r, Vector3 p, Vector3 s, Color c, bool glows) {
    return ShapeInstance{{r.x, r.y, r.z, r.w}, {p.x, p.y, p.z}, {s.x, s.y, s.z},
                         {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), static_cast<uint8_t>(glows ? 0 : 255)}};
}

// The level pips on a badge: their side and the distance between their centres, in metres.
constexpr float kBadgePipSize = 0.08f;
constexpr float kBadgePipSpacing = 0.12f;

// Squared half diagonal of a shape in its own size (its object's scale left out).
float LocalRadius2(const ShapeRenderer& shape) {
    const Vector3 h = shape.size * 0.5f;
    switch (shape.kind) {
        case ShapeKind::Box: return h.SqrMagnitude();
        case ShapeKind::Sphere: return 3.0f * h.x * h.x;
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder:
        case ShapeKind::Cone: return 2.0f * h.x * h.x + h.y * h.y;
        case ShapeKind::Disc: return 2.0f * h.x * h.x;
    }
    return h.SqrMagnitude();
}

// A 64-bit mix of one value into a hash (the finaliser of splitmix64).
uint64_t Mix(uint64_t h, uint64_t v) {
    uint64_t z = h + 0x9e3779b97f4a7c15ull + v;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t MixVector(uint64_t h, Vector3 v) { return Mix(Mix(Mix(h, Bits(v.x)), Bits(v.y)), Bits(v.z)); }

uint64_t MixColor(uint64_t h, Color c) { return Mix(Mix(Mix(h, Bits(c.r)), Bits(c.g)), Bits(c.b)); }

// What a shape looks like on its own, whatever the pose of its unit.
uint64_t ShapeLookKey(const ShapeRenderer& shape) {
    uint64_t h = Mix(static_cast<uint64_t>(shape.kind), static_cast<uint64_t>(shape.material));
    h = MixVector(MixVector(h, shape.size), shape.center);
    h = Mix(MixVector(h, {shape.rotation.x, shape.rotation.y, shape.rotation.z}), Bits(shape.rotation.w));
    h = MixVector(h, shape.transform().localScale());
    if (shape.material == MaterialSlot::Paint || shape.material == MaterialSlot::PaintGlow) h = MixColor(h, shape.paint);
    return h;
}

uint64_t PaletteKey(const MaterialPalette& palette) {
    uint64_t h = MixColor(MixColor(MixColor(1, palette.teamBlue), palette.teamRed), palette.teamNone);
    for (const Color& c : palette.slots) h = MixColor(h, c);
    return h;
}

float UniformScale(const Transform& t) {
    const Vector3 scale = t.lossyScale();
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-4f});
}

}  // namespace

ShapeInstance ShapeCollector::MakeShapeInstance(const ShapeRenderer& shape, TeamColor team, const MaterialPalette& palette,
                                                MeshKind& kind) {
    const Transform& t = shape.transform();
    // The same world size rule as ShapeRenderer::worldBounds: the size scaled per axis.
    Vector3 s = Vector3::Scale(shape.size, t.lossyScale());
    Quaternion r = t.rotation() * shape.rotation;
    Vector3 p = t.TransformPoint(shape.center);
    const bool painted = shape.material == MaterialSlot::Paint || shape.material == MaterialSlot::PaintGlow;
    Color c = painted ? shape.paint : palette.ColorOf(shape.material, team);
    bool glows = MaterialPalette::Glows(shape.material);
    switch (shape.kind) {
        case ShapeKind::Box: kind = MeshKind::Box; return MakeInstance(r, p, s, c, glows);
        case ShapeKind::Sphere: kind = MeshKind::Sphere; return MakeInstance(r, p, {s.x, s.x, s.x}, c, glows);
        case ShapeKind::Cylinder: kind = MeshKind::Cylinder; return MakeInstance(r, p, {s.x, s.y, s.x}, c, glows);
        case ShapeKind::Cone: kind = MeshKind::Cone; return MakeInstance(r, p, {s.x, s.y, s.x}, c, glows);
        case ShapeKind::Disc:
            kind = MeshKind::Cylinder;
            return MakeInstance(r, p, {s.x, ShapeRenderer::kDiscThickness, s.x}, c, glows);
        case ShapeKind::Capsule:
            // Length counts the caps: the straight part is the length less one diameter.
            kind = MeshKind::Capsule;
            return MakeInstance(r, p, {s.x, std::max(s.y - s.x, 0.0f) * 0.5f, s.x}, c, glows);
    }
    kind = MeshKind::Box;
    return MakeInstance(r, p, s, c, glows);
}

bool ShapeCollector::WantsImpostor(RenderLists& lists, std::size_t unit, float reach, float impostorLimit) const {
    // A unit whose metre (in its own size) spans under `impostorUnitPixels`, unless its animator is
    // switched off.
    if (impostorUnitPixels <= 0.0f || 1.0f >= impostorLimit * reach) return false;
    const Animator* animator = lists.AnimatorOf(unit);
    return !animator || animator->enabled();
}

bool ShapeCollector::IsFallen(RenderLists& lists, std::size_t unit) const {
    const Animator* animator = lists.AnimatorOf(unit);
    return animator && !animator->enabled();
}

void ShapeCollector::FindLooks(RenderLists& lists, const MaterialPalette& palette, ShapeBatches& out) {
    auto colours = [&](const UnitAppearance& looks) { return Mix(paletteKey_, looks.isPlayerTeam ? 1 : 2); };
    bool anyNew = false;
    for (std::size_t i = 0; i < unitImpostor_.size(); ++i) {
        if (unitImpostor_[i] != kKeyed) continue;
        RenderLists::UnitLooks& known = lists.appearances.extra(i);
        if (unitSignature_[i] == 0) {
            unitImpostor_[i] = kShapes;  // nothing to draw
            continue;
        }
        if (known.lookKey != 0 && known.shapeSignature == unitSignature_[i] &&
            known.paletteKey == colours(*lists.appearances.items()[i])) {
            if (known.lookSlot >= 0 && looks_.key(known.lookSlot) == known.lookKey) looks_.Touch(known.lookSlot, picture_);
            else known.lookSlot = looks_.Find(known.lookKey, picture_);
            if (known.lookSlot >= 0) {
                unitImpostor_[i] = kImpostor;
                continue;
            }
        }
        anyNew = true;
    }
    if (!anyNew) return;
    // The units whose shapes have changed (or were never looked at): their looks by their shapes.
    keyed_.clear();
    for (std::size_t s = 0; s < lists.shapes.size(); ++s) {
        const UnitAppearance* looks = shapeUnit_[s];
        if (looks && unitImpostor_[static_cast<size_t>(looks->renderIndex())] == kKeyed)
            keyed_.emplace_back(looks->renderIndex(), static_cast<int>(s));
    }
    std::sort(keyed_.begin(), keyed_.end());
    for (std::size_t g = 0; g < keyed_.size();) {
        const auto unit = static_cast<std::size_t>(keyed_[g].first);
        std::size_t end = g;
        uint64_t sum = 0;
        for (; end < keyed_.size() && keyed_[end].first == keyed_[g].first; ++end)
            sum += ShapeLookKey(*lists.shapes.items()[static_cast<size_t>(keyed_[end].second)]);
        const UnitAppearance& looks = *lists.appearances.items()[unit];
        RenderLists::UnitLooks& known = lists.appearances.extra(unit);
        known.shapeSignature = unitSignature_[unit];
        known.paletteKey = colours(looks);
        known.lookKey = Mix(Mix(sum, end - g), known.paletteKey) | 1;  // never 0
        known.lookSlot = looks_.Find(known.lookKey, picture_);
        if (known.lookSlot < 0) {
            // A new look: its shapes as this unit stands now, in the unit's own axes and size.
            ImpostorBake bake;
            const Transform& root = looks.transform();
            const Quaternion inverse = Quaternion::Inverse(root.rotation());
            const Vector3 origin = root.position();
            const float scale = UniformScale(root), shrink = 1.0f / scale;
            const TeamColor team = looks.isPlayerTeam ? TeamColor::Blue : TeamColor::Red;
            for (std::size_t k = g; k < end; ++k) {
                const ShapeRenderer& shape = *lists.shapes.items()[static_cast<size_t>(keyed_[k].second)];
                MeshKind kind;
                ShapeInstance inst = MakeShapeInstance(shape, team, palette, kind);
                const Quaternion r = inverse * Quaternion{inst.rotation[0], inst.rotation[1], inst.rotation[2], inst.rotation[3]};
                const Vector3 p = inverse * (Vector3{inst.position[0], inst.position[1], inst.position[2]} - origin) * shrink;
                const float rotation[4] = {r.x, r.y, r.z, r.w}, position[3] = {p.x, p.y, p.z};
                std::copy(std::begin(rotation), std::end(rotation), std::begin(inst.rotation));
                std::copy(std::begin(position), std::end(position), std::begin(inst.position));
                for (float& v : inst.scale) v *= shrink;
                bake.shapes.emplace_back(kind, inst);
                const Transform& t = shape.transform();
                const Bounds b = shape.BoundsAt(inverse * (t.position() - origin) * shrink, inverse * t.rotation(), t.lossyScale() * shrink);
                if (k == g) bake.bounds = b;
                else bake.bounds.Encapsulate(b);
            }
            known.lookSlot = looks_.Claim(known.lookKey, bake.bounds, picture_);
            if (known.lookSlot >= 0) {
                bake.slot = known.lookSlot;
                out.bakes.push_back(std::move(bake));
            }
        }
        unitImpostor_[unit] = known.lookSlot >= 0 ? kImpostor : kShapes;
        g = end;
    }
}

void ShapeCollector::Collect(const World& world, const Camera& camera, int width, int height, const MaterialPalette& palette,
                             ShapeBatches& out, const ShadowLight& light) {
    out.Clear();
    stats_ = {};
    // The lists are drawing's own bookkeeping (see RenderLists), made at the first picture.
    RenderLists* lists = &RenderLists::For(const_cast<World&>(world));
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    ViewCull cull(camera, aspect);
    // Radius on screen of a sphere of radius r at distance d: r / d x pixelsPerSlope.
    const float pixelsPerSlope = static_cast<float>(height) * 0.5f / std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    const Vector3 eye = camera.transform().position();
    // Screen radius limits as ratios of a shape's radius to its distance.
    const float farLimit = farDetailPixels / pixelsPerSlope;
    const float tinyLimit = minPixels / pixelsPerSlope;
    const float tinyUnitLimit = minUnitPixels / pixelsPerSlope;
    const float shadowLimit = shadowPixels / pixelsPerSlope;

    // The level badge shown while armies are placed: a small glowing plate over the unit, bronze,
    // silver or gold for levels 1 to 3, with as many dark pips across it as the level, on both faces.
    for (const UnitAppearance* looks : lists->appearances.items()) {
        const GameObject* badge = looks->badge.Get();
        if (!badge || !badge->activeInHierarchy()) continue;
        const Vector3 at = badge->transform().position();
        if (!cull.Visible({at, {0.25f, 0.25f, 0.25f}})) continue;
        const Color color = looks->badgeLevel == 3   ? Color{1.0f, 0.82f, 0.2f, 1.0f}
                            : looks->badgeLevel == 2 ? Color{0.82f, 0.85f, 0.9f, 1.0f}
                                                     : Color{0.8f, 0.5f, 0.25f, 1.0f};
        const Quaternion turn = badge->transform().rotation();
        auto& boxes = out.List(MeshKind::Box, MeshDetail::Near);
        boxes.push_back(MakeInstance(turn, at, {0.4f, 0.4f, 0.05f}, color, true));
        ++stats_.shapes;
        const int pips = std::clamp(looks->badgeLevel, 1, 3);
        for (int i = 0; i < pips; ++i) {
            const float across = (static_cast<float>(i) - 0.5f * static_cast<float>(pips - 1)) * kBadgePipSpacing;
            for (float face : {-1.0f, 1.0f}) {
                const Vector3 offset = turn * Vector3{across, 0.0f, face * 0.03f};
                boxes.push_back(MakeInstance(turn, at + offset, {kBadgePipSize, kBadgePipSize, 0.01f},
                                             Color{0.12f, 0.1f, 0.08f, 1.0f}, true));
                ++stats_.shapes;
            }
        }
    }

    const std::size_t units = lists->appearances.size();
    unitSeen_.assign(units, 0);
    unitFar_.assign(units, 0);
    unitQuiet_.assign(units, 0);
    unitBounds_.resize(units);
    unitKeep_.resize(units);
    unitImpostor_.assign(units, kShapes);
    unitSignature_.assign(units, 0);
    nearest_.clear();
    ++picture_;
    paletteKey_ = PaletteKey(palette);
    const bool castShadows = light.enabled && light.direction.y < -1e-3f;
    const float distantLimit = distantUnitPixels / pixelsPerSlope;
    const float impostorLimit = impostorUnitPixels / pixelsPerSlope;
    const float fallenLimit = distantFallenPixels / pixelsPerSlope;
    for (std::size_t i = 0; i < units; ++i) {
        const Transform& root = lists->appearances.items()[i]->transform();
        const float d2 = (root.position() - eye).SqrMagnitude();
        const float s = UniformScale(root);
        const float d = std::sqrt(d2), tinyRadius = tinyUnitLimit * d / s;
        // A fallen body (its animator switched off) whose metre spans under `distantFallenPixels`
        // keeps only its big shapes and casts no shadow: lying flat, its shadow is hardly seen.
        const bool farFallen = 1.0f < fallenLimit * d / s && IsFallen(*lists, i);
        unitQuiet_[i] = farFallen ? 1 : 0;
        if (castShadows && !unitQuiet_[i]) unitFar_[i] = d2 > shapeShadowDistance * shapeShadowDistance ? 1 : 0;
        // Squared radius (of the shape's own size, before the unit's scale) under which a shape
        // of this unit is left out: under `minUnitPixels` on screen at the unit's distance, for a
        // unit whose metre spans under `distantUnitPixels`, under `distantShapeSize`, and for a
        // distant fallen one, under `distantFallenShapeSize`.
        const float least = farFallen ? distantFallenShapeSize : 1.0f < distantLimit * d ? distantShapeSize : 0.0f;
        const float radius = std::max(tinyRadius, least);
        unitKeep_[i] = radius * radius;
        if (WantsImpostor(*lists, i, d / s, impostorLimit) && cull.Visible({root.position() + Vector3{0, s, 0}, Vector3{1.5f, 1.5f, 1.5f} * s}))
            nearest_.emplace_back(d / s, static_cast<int>(i));
    }
    // Up to `animatedUnits` of them keep their shapes (and their animation), the nearest; fewer as
    // the crowd grows past that, none from twice that, where drawing them all would cost most.
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(nearest_.size()), most = std::max(animatedUnits, 0);
    const auto keep = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(2 * most - count, 0, most));
    if (nearest_.size() > keep) {
        std::nth_element(nearest_.begin(), nearest_.begin() + static_cast<std::ptrdiff_t>(keep), nearest_.end());
        for (std::size_t k = keep; k < nearest_.size(); ++k) unitImpostor_[static_cast<size_t>(nearest_[k].second)] = kKeyed;
    }
    // Each unit's set of shapes, to tell whether the look found for it still holds. The bones of
    // units drawn as impostors are never evaluated for drawing.
    shapeUnit_.resize(lists->shapes.size());
    for (std::size_t s = 0; s < lists->shapes.size(); ++s) {
        const UnitAppearance* looks = lists->AppearanceOf(s);
        shapeUnit_[s] = looks;
        if (!looks || unitImpostor_[static_cast<size_t>(looks->renderIndex())] == kShapes) continue;
        uint64_t& signature = unitSignature_[static_cast<size_t>(looks->renderIndex())];
        signature += Mix(0x51ed27, reinterpret_cast<uintptr_t>(lists->shapes.items()[s]));
    }
    FindLooks(*lists, palette, out);

    auto shadowReachesView = [&](const Bounds& bounds) {
        // The shadow lies within the bounds swept along the light down to the ground.
        const float drop = bounds.center.y + bounds.extents.y - light.groundHeight;
        if (drop <= 0.0f) return false;
        Bounds swept = bounds;
        swept.Encapsulate({bounds.center + light.direction * (drop / -light.direction.y), bounds.extents});
        return cull.Visible(swept);
    };
    for (std::size_t s = 0; s < lists->shapes.size(); ++s) {
        const ShapeRenderer* shape = lists->shapes.items()[s];
        const UnitAppearance* looks = shapeUnit_[s];
        const TeamColor team = !looks ? TeamColor::None : looks->isPlayerTeam ? TeamColor::Blue : TeamColor::Red;
        ++stats_.shapes;
        const int unit = looks ? looks->renderIndex() : -1;
        if (unit >= 0 && unitImpostor_[static_cast<size_t>(unit)] == kImpostor) continue;
        // Shapes of units too small at the unit's distance are left out before their bones are
        // evaluated; the radius is the shape's half diagonal in its own size.
        if (unit >= 0 && LocalRadius2(*shape) < unitKeep_[static_cast<size_t>(unit)]) {
            ++stats_.tiny;
            continue;
        }
        const Bounds bounds = shape->worldBounds();
        const float r2 = bounds.extents.SqrMagnitude(), d2 = (bounds.center - eye).SqrMagnitude();
        const bool unitCaster = unit >= 0 && unitFar_[static_cast<size_t>(unit)];
        const bool quiet = unit >= 0 && unitQuiet_[static_cast<size_t>(unit)];
        if (unitCaster) {
            // The unit's capsule takes this shape's shadow.
            uint8_t& far = unitFar_[static_cast<size_t>(unit)];
            Bounds& around = unitBounds_[static_cast<size_t>(unit)];
            if (far == 1) around = bounds;
            else around.Encapsulate(bounds);
            far = 2;
        }
        MeshKind kind;
        if (!cull.Visible(bounds)) {
            ++stats_.culled;
            if (castShadows && !unitCaster && !quiet && r2 >= shadowLimit * shadowLimit * d2 && shadowReachesView(bounds)) {
                ++stats_.shadowCasters;
                ShapeInstance inst = MakeShapeInstance(*shape, team, palette, kind);
                out.shadowOnly[static_cast<size_t>(kind)].push_back(inst);
            }
            continue;
        }
        const float tiny = unit >= 0 ? tinyUnitLimit : tinyLimit;
        if (r2 < tiny * tiny * d2) {
            ++stats_.tiny;
            continue;
        }
        if (unit >= 0) {
            uint8_t& seen = unitSeen_[static_cast<size_t>(unit)];
            stats_.units += seen ? 0 : 1;
            seen = 1;
        }
        const MeshDetail detail = r2 < farLimit * farLimit * d2 ? MeshDetail::Far : MeshDetail::Near;
        ShapeInstance inst = MakeShapeInstance(*shape, team, palette, kind);
        const auto d = static_cast<size_t>(detail);
        auto& into = unitCaster || quiet || r2 < shadowLimit * shadowLimit * d2 ? out.unshadowed : out.lists;
        into[static_cast<size_t>(kind)][d].push_back(inst);
    }

    // A distant unit's shadow: an upright capsule filling the middle of its shapes' bounds.
    auto addUnitCaster = [&](const Bounds& b) {
        const float diameter = b.extents.x + b.extents.z, height = 2.0f * b.extents.y;
        out.shadowOnly[static_cast<size_t>(MeshKind::Capsule)].push_back(
            MakeInstance(Quaternion::Identity(), b.center, {diameter, std::max(height - diameter, 0.0f) * 0.5f, diameter},
                         Color{0, 0, 0, 1}, false));
        ++stats_.unitCasters;
    };
    for (std::size_t i = 0; i < units; ++i)
        if (unitFar_[i] == 2 && unitImpostor_[i] != kImpostor) addUnitCaster(unitBounds_[i]);

    // Impostors: one quad facing the eye, showing the picture taken from nearest its direction.
    for (std::size_t i = 0; i < units; ++i) {
        if (unitImpostor_[i] != kImpostor) continue;
        const Transform& root = lists->appearances.items()[i]->transform();
        const int slot = lists->appearances.extra(i).lookSlot;
        const Bounds& local = looks_.bounds(slot);
        const float scale = UniformScale(root);
        const Quaternion turn = root.rotation();
        const Vector3 centre = root.position() + turn * (local.center * scale);
        const Bounds around{centre, local.extents * scale};
        const float radius = local.extents.Magnitude() * scale * kImpostorFrame;
        const bool visible = cull.Visible({centre, {radius, radius, radius}});
        if (castShadows && (visible || shadowReachesView(around))) addUnitCaster(around);
        if (!visible) {
            ++stats_.culled;
            continue;
        }
        const Vector3 toEye = eye - centre;
        if (radius * radius < tinyUnitLimit * tinyUnitLimit * toEye.SqrMagnitude()) {
            ++stats_.tiny;
            continue;
        }
        const int view = ImpostorViewFor(Quaternion::Inverse(turn) * toEye);
        Vector3 unitUp = turn * Vector3::Up();
        const Vector3 forward = (toEye * -1.0f).Normalized();
        if (std::fabs(Vector3::Dot(forward, unitUp)) > 0.999f) unitUp = turn * Vector3::Forward();
        const Quaternion facing = Quaternion::LookRotation(forward, unitUp);
        // The quad covers the part of the picture the look fills.
        const ImpostorRect& cut = looks_.rect(slot, view);
        const Vector3 right = facing * Vector3::Right() * radius, up = facing * Vector3::Up() * radius;
        const Vector3 middle = centre + right * cut.x + up * cut.y;
        const Vector3 halfRight = right * cut.halfWidth, halfUp = up * cut.halfHeight;
        int cx = 0, cy = 0;
        ImpostorCellOrigin(slot, view, cx, cy);
        constexpr float cell = static_cast<float>(kImpostorCell) / static_cast<float>(kImpostorAtlasSide);
        const float u = static_cast<float>(cx) / kImpostorAtlasSide + (cut.x - cut.halfWidth + 1.0f) * 0.5f * cell;
        const float v = static_cast<float>(cy) / kImpostorAtlasSide + (cut.y - cut.halfHeight + 1.0f) * 0.5f * cell;
        const float lift = (local.extents.x + local.extents.z) * 0.5f * scale + 0.1f;
        // The mip level whose texels are about a pixel here.
        const float texels = std::sqrt(toEye.SqrMagnitude()) * kImpostorCell / (2.0f * radius * pixelsPerSlope);
        const float level = std::clamp(std::log2(std::max(texels, 1.0f)), 0.0f, kImpostorMipLevels - 1.0f);
        out.impostors.push_back(ImpostorInstance{{middle.x, middle.y, middle.z},
                                                 {halfRight.x, halfRight.y, halfRight.z, lift},
                                                 {halfUp.x, halfUp.y, halfUp.z, level},
                                                 {u, v, cut.halfWidth * cell, cut.halfHeight * cell},
                                                 {turn.x, turn.y, turn.z, turn.w}});
        ++stats_.impostors;
        ++stats_.units;
    }

    // Live particles of effects are drawn as small spheres in their own colour.
    for (const ParticleSystem* effect : lists->effects.items()) {
        const int live = effect->particleCount();
        if (live == 0) continue;
        particles_.resize(static_cast<size_t>(live));
        const int n = effect->GetParticles(particles_.data(), live);
        for (int i = 0; i < n; ++i) {
            const Particle& p = particles_[static_cast<size_t>(i)];
            if (!cull.Visible({p.position, {p.size * 0.5f, p.size * 0.5f, p.size * 0.5f}})) continue;
            // Effects glow: they are drawn unlit.
            out.List(MeshKind::Sphere, MeshDetail::Far)
                .push_back(MakeInstance(Quaternion::Identity(), p.position, {p.size, p.size, p.size},
                                        Color{p.color.r, p.color.g, p.color.b, 1.0f}, true));
            ++stats_.shapes;
        }
    }
}

}  // namespace rf
