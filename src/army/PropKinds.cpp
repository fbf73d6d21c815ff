/*
 * Builds battlefield props from a table of recipes, one per kind name. BuildProp creates and
 * places an object, looks its kind up and runs the recipe, which adds ShapeRenderer components to
 * that object through a short-lived Shapes helper. Sizes and offsets in a recipe are local to the
 * prop, with y = 0 on the ground. The kind checks and the name list read the same table, so one
 * new entry there makes a kind known to them and to BuildProp.
 */
#include "army/PropKinds.h"

#include <functional>

#include "army/EnvironmentDesign.h"
#include "core/Quaternion.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ShapeRenderer.h"

namespace rf {

namespace {

// The casts keep the low eight bits of each shifted value: 0x5a3d22 gives the bytes 0x5a, 0x3d and
// 0x22.
constexpr Color Hex(uint32_t rgb) {
    return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

// Shapes of one prop, all on its object: each with its own offset and turn.
struct Shapes {
    // Held by reference, so a Shapes must not outlive the object or the placement; BuildProp keeps
    // it for one recipe call.
    GameObject& go;
    const PropPlacement& p;
    // A placement colour replaces just the parts whose recipe asks for Main; bark, the snow on a
    // pine and lava cores keep their fixed colours.
    Color Main(Color fallback) const { return p.color ? *p.color : fallback; }
    ShapeRenderer& Add(ShapeKind kind, Vector3 size, Vector3 center, Color color, bool glow = false, Vector3 euler = {}) {
        auto& s = go.AddComponent<ShapeRenderer>();
        s.kind = kind;
        s.size = size;
        s.center = center;
        s.rotation = Quaternion::Euler(euler);
        s.material = glow ? MaterialSlot::PaintGlow : MaterialSlot::Paint;
        s.paint = color;
        return s;
    }
    // A flat box on the ground, its top `lift` above it (marks laid over marks lift higher).
    void Mark(float sx, float sz, Color color, float lift = 0.02f, bool glow = false) {
        // The slab is 0.004 thick and centred half of that below lift. At kFieldMark it spans
        // 0.004 to 0.008 and at kFieldMarkOver 0.010 to 0.014, so the two layers keep a gap and do
        // not flicker through each other.
        Add(ShapeKind::Box, {sx, 0.004f, sz}, {0, lift - 0.002f, 0}, color, glow);
    }
    void Disc(float d, Color color, float lift = 0.02f, bool glow = false) {
        Add(ShapeKind::Disc, {d, 1, d}, {0, lift - ShapeRenderer::kDiscThickness * 0.5f, 0}, color, glow);
    }
};

// Marks that may lie on the field stay below the top of the placement halves' tint (0.02 m), which
// covers them while armies are placed; a mark laid over another lifts a little higher.
constexpr float kFieldMark = 0.008f, kFieldMarkOver = 0.014f;

constexpr Color kBark = Hex(0x5a3d22), kPineGreen = Hex(0x2f5a2c), kLeaf = Hex(0x3f7a32), kRock = Hex(0x7d7b76);
constexpr Color kSnow = Hex(0xf2f6fa), kIce = Hex(0xbfe4f0), kMarble = Hex(0xe6e0d2), kWallStone = Hex(0x9a8b76);
constexpr Color kLava = Hex(0xff5e14), kLavaCore = Hex(0xffc040), kBasalt = Hex(0x2e2b2a);

void Pine(Shapes& s, Color needles, bool snowy) {
    s.Add(ShapeKind::Cylinder, {0.5f, 2.4f, 0}, {0, 1.2f, 0}, kBark);
    // Diameter, height and centre height of the three tiers, from the bottom up. Neighbours
    // overlap: the first spans 1.6 to 5.6 and the second 3.7 to 7.1, and the trunk's top at 2.4 is
    // hidden in the first.
    const float d[3] = {4.2f, 3.3f, 2.2f}, h[3] = {4.0f, 3.4f, 2.8f}, y[3] = {3.6f, 5.4f, 7.0f};
    for (int i = 0; i < 3; ++i) {
        s.Add(ShapeKind::Cone, {d[i], h[i], 0}, {0, y[i], 0}, needles);
        // The snow cap has to stick out of its tier to be seen. On the lowest tier it is 2.2 high
        // around 4.56, so its tip reaches 5.66 against the tier's 5.6, and lower down it is the
        // wider cone too.
        if (snowy) s.Add(ShapeKind::Cone, {d[i] * 0.62f, h[i] * 0.55f, 0}, {0, y[i] + h[i] * 0.24f, 0}, kSnow);
    }
}

void Rock(Shapes& s, Color stone) {
    // The centre is lower than half the height, 0.45 for a box 1.3 high, so the tilted stone sinks
    // into the ground instead of balancing on an edge.
    s.Add(ShapeKind::Box, {2.2f, 1.3f, 1.8f}, {0, 0.45f, 0}, stone, false, {8, 25, 6});
    s.Add(ShapeKind::Box, {1.2f, 0.9f, 1.1f}, {1.1f, 0.3f, 0.6f}, stone, false, {-6, 50, 12});
}

using Recipe = std::function<void(Shapes&)>;
// IsFlatMark reports `flat`, and the recipe has to fit it: the flat kinds below draw with Mark and
// Disc alone.
struct Kind {
    std::string_view name;
    bool flat;
    Recipe build;
};

const std::vector<Kind>& Kinds() {
    // Built at first use and not changed afterwards, so pointers from FindKind stay valid, as do
    // the names, which are views of string literals. The order here is the order PropKindNames
    // reports.
    static const std::vector<Kind> kinds = {
        // Meadows and woods.
        {"pine", false, [](Shapes& s) { Pine(s, s.Main(kPineGreen), false); }},
        {"snowyPine", false, [](Shapes& s) { Pine(s, s.Main(Hex(0x2c4a3a)), true); }},
        {"broadTree", false, [](Shapes& s) {
             s.Add(ShapeKind::Cylinder, {0.7f, 3.6f, 0}, {0, 1.8f, 0}, kBark);
             const Color leaf = s.Main(kLeaf);
             s.Add(ShapeKind::Sphere, {5.0f, 0, 0}, {0, 5.2f, 0}, leaf);
             s.Add(ShapeKind::Sphere, {3.6f, 0, 0}, {1.5f, 4.3f, 0.9f}, leaf);
             s.Add(ShapeKind::Sphere, {3.8f, 0, 0}, {-1.3f, 4.5f, -0.7f}, leaf);
         }},
        {"bush", false, [](Shapes& s) {
             const Color leaf = s.Main(Hex(0x3b6e2e));
             s.Add(ShapeKind::Sphere, {1.9f, 0, 0}, {0, 0.6f, 0}, leaf);
             s.Add(ShapeKind::Sphere, {1.4f, 0, 0}, {0.9f, 0.45f, 0.3f}, leaf);
         }},
        {"rock", false, [](Shapes& s) { Rock(s, s.Main(kRock)); }},
        {"log", false, [](Shapes& s) {
             s.Add(ShapeKind::Cylinder, {0.7f, 4.5f, 0}, {0, 0.35f, 0}, s.Main(Hex(0x6b4a2b)), false, {0, 0, 90});
             s.Add(ShapeKind::Disc, {0.62f, 1, 0}, {2.26f, 0.35f, 0}, Hex(0xb08a5a), false, {0, 0, 90});
         }},
        {"hill", false, [](Shapes& s) { s.Add(ShapeKind::Cone, {70.0f, 12.0f, 0}, {0, 5.5f, 0}, s.Main(Hex(0x4f7d38))); }},
        {"patch", true, [](Shapes& s) { s.Disc(s.p.sizeX, s.Main(Hex(0x47762f)), kFieldMark); }},
        {"path", true, [](Shapes& s) { s.Mark(s.p.sizeX, s.p.sizeZ, s.Main(Hex(0xa08a5c)), kFieldMarkOver); }},
        // Ice.
        {"iceSpike", false, [](Shapes& s) {
             const Color ice = s.Main(kIce);
             s.Add(ShapeKind::Cone, {1.5f, 6.5f, 0}, {0, 3.1f, 0}, ice, false, {7, 0, 5});
             s.Add(ShapeKind::Cone, {0.9f, 3.8f, 0}, {0.9f, 1.8f, 0.4f}, Hex(0xd6f1fa), false, {-10, 0, -14});
             s.Add(ShapeKind::Cone, {0.7f, 2.6f, 0}, {-0.7f, 1.2f, -0.5f}, ice, false, {12, 0, 18});
         }},
        {"snowDrift", false, [](Shapes& s) { s.Add(ShapeKind::Cone, {6.0f, 1.4f, 0}, {0, 0.6f, 0}, s.Main(kSnow)); }},
        {"iceSheet", true, [](Shapes& s) {
             s.Disc(s.p.sizeX, s.Main(Hex(0xcfe9f2)), kFieldMark);
             s.Disc(s.p.sizeX * 0.6f, Hex(0xe2f4fa), kFieldMarkOver);
         }},
        // The island.
        {"palm", false, [](Shapes& s) {
             // The trunk leans more with every segment; the crown sits on its top.
             Vector3 at{0, 0, 0};
             // Four segments lean 6, 13, 20 and 27 degrees towards +x. A cylinder is 2.2 long but
             // the next one starts 2.1 further on, and this overlap of 0.1 closes the joints. The
             // crown ends up near x = 2.4, y = 8.0.
             for (int i = 0; i < 4; ++i) {
                 const float lean = 6.0f + 7.0f * static_cast<float>(i);
                 const Quaternion r = Quaternion::Euler(0, 0, -lean);
                 const Vector3 axis = r * Vector3::Up();
                 s.Add(ShapeKind::Cylinder, {0.5f - 0.05f * static_cast<float>(i), 2.2f, 0}, at + axis * 1.1f, Hex(0x8a6a44), false, {0, 0, -lean});
                 at = at + axis * 2.1f;
             }
             const Color leaf = s.Main(Hex(0x3d8a3a));
             for (int k = 0; k < 7; ++k) {
                 const float yaw = 51.4f * static_cast<float>(k);
                 // The droop of 22 degrees is applied before the yaw, so a leaf hangs outwards in
                 // its own direction. It is 4.2 long and centred 2.0 out, so it starts 0.1 behind
                 // the middle and leaves no hole in the crown.
                 const Quaternion r = Quaternion::Euler(0, yaw, 0) * Quaternion::Euler(0, 0, -22);
                 s.Add(ShapeKind::Box, {4.2f, 0.12f, 0.9f}, at + r * Vector3{2.0f, 0, 0}, leaf, false, {0, yaw, -22});
             }
             for (int k = 0; k < 3; ++k)
                 s.Add(ShapeKind::Sphere, {0.45f, 0, 0}, at + Quaternion::Euler(0, 120.0f * static_cast<float>(k), 0) * Vector3{0.4f, -0.3f, 0}, Hex(0x5a3e22));
         }},
        {"sea", true, [](Shapes& s) { s.Mark(s.p.sizeX, s.p.sizeZ, s.Main(Hex(0x2a6f9c)), 0.05f); }},
        {"shore", true, [](Shapes& s) { s.Mark(s.p.sizeX, s.p.sizeZ, s.Main(Hex(0xb39a68)), 0.03f); }},
        {"surf", true, [](Shapes& s) { s.Mark(s.p.sizeX, s.p.sizeZ, s.Main(Hex(0xeef6f8)), 0.06f); }},
        // The volcano.
        {"basaltRock", false, [](Shapes& s) { Rock(s, s.Main(kBasalt)); }},
        {"lavaRiver", true, [](Shapes& s) {
             s.Mark(s.p.sizeX, s.p.sizeZ, s.Main(kLava), 0.03f, true);
             s.Mark(s.p.sizeX, s.p.sizeZ * 0.4f, kLavaCore, 0.04f, true);
         }},
        {"lavaPool", true, [](Shapes& s) {
             // The basalt is 1.5 wider than the pool, which leaves a rim of 0.75 around the lava.
             // The rising lifts keep each smaller disc visible on the one below.
             s.Disc(s.p.sizeX + 1.5f, kBasalt, 0.02f);
             s.Disc(s.p.sizeX, s.Main(kLava), 0.035f, true);
             s.Disc(s.p.sizeX * 0.5f, kLavaCore, 0.05f, true);
         }},
        {"volcano", false, [](Shapes& s) {
             s.Add(ShapeKind::Cone, {130.0f, 62.0f, 0}, {0, 31.0f, 0}, s.Main(Hex(0x3b3230)));
             // The glowing ball hides the cone's tip: at height 58 the cone is about 8.4 wide and
             // the ball 13, and the ball's top at 64.5 clears the summit at 62.
             s.Add(ShapeKind::Sphere, {13.0f, 0, 0}, {0, 58.0f, 0}, kLava, true);
             // The plume: grey puffs rising and drifting with the wind.
             const float puffs[5][4] = {{12, 0, 67, 0}, {17, 5, 78, 3}, {22, 12, 91, 7}, {27, 21, 106, 12}, {30, 32, 122, 18}};
             // A row holds diameter, then x, y and z, so the plume goes from a 12 m puff at height
             // 67 to a 30 m one at 122.
             for (const auto& p : puffs) s.Add(ShapeKind::Sphere, {p[0], 0, 0}, {p[1], p[2], p[3]}, Hex(0x5c5656));
         }},
        // Ancient Greece.
        {"column", false, [](Shapes& s) {
             const Color marble = s.Main(kMarble);
             s.Add(ShapeKind::Box, {1.7f, 0.4f, 1.7f}, {0, 0.2f, 0}, marble);
             // The shaft spans 0.4 to 7.4: it stands on the base and reaches just into the
             // capital, which starts at 7.375.
             s.Add(ShapeKind::Cylinder, {1.1f, 7.0f, 0}, {0, 3.9f, 0}, marble);
             s.Add(ShapeKind::Box, {1.7f, 0.45f, 1.7f}, {0, 7.6f, 0}, marble);
         }},
        {"fallenColumn", false, [](Shapes& s) {
             const Color marble = s.Main(kMarble);
             s.Add(ShapeKind::Cylinder, {1.1f, 3.2f, 0}, {0, 0.55f, 0}, marble, false, {0, 0, 90});
             s.Add(ShapeKind::Cylinder, {1.1f, 1.6f, 0}, {2.7f, 0.55f, 0.6f}, marble, false, {0, 20, 90});
             s.Add(ShapeKind::Box, {1.7f, 0.45f, 1.7f}, {-2.4f, 0.5f, 0.3f}, marble, false, {0, 15, 80});
         }},
        {"templeFront", false, [](Shapes& s) {
             const Color marble = s.Main(kMarble);
             // Three steps, 22 by 9 at the bottom and 18 by 7 at the top, end at height 1.5. The
             // columns stand there, reach 9.5 and carry the beam, so a changed step height means
             // moving the parts above it.
             for (int i = 0; i < 3; ++i)
                 s.Add(ShapeKind::Box, {22.0f - 2.0f * static_cast<float>(i), 0.5f, 9.0f - static_cast<float>(i)}, {0, 0.25f + 0.5f * static_cast<float>(i), 0}, marble);
             for (int i = 0; i < 6; ++i)
                 s.Add(ShapeKind::Cylinder, {1.2f, 8.0f, 0}, {-7.5f + 3.0f * static_cast<float>(i), 5.5f, -1.5f}, marble);
             s.Add(ShapeKind::Box, {19.5f, 1.5f, 3.4f}, {0, 10.25f, -1.5f}, marble);
             // Opposite rolls of 17 degrees make the two roof slabs rise towards the middle.
             s.Add(ShapeKind::Box, {10.4f, 0.7f, 3.6f}, {-4.9f, 12.3f, -1.5f}, Hex(0xd8d0bf), false, {0, 0, 17});
             s.Add(ShapeKind::Box, {10.4f, 0.7f, 3.6f}, {4.9f, 12.3f, -1.5f}, Hex(0xd8d0bf), false, {0, 0, -17});
             // This gable block is 0.6 shallower than the roof slabs, so it sits 0.3 behind their
             // edges at front and back.
             s.Add(ShapeKind::Box, {16.0f, 1.6f, 3.0f}, {0, 11.6f, -1.5f}, marble);
         }},
        {"oliveTree", false, [](Shapes& s) {
             s.Add(ShapeKind::Cylinder, {0.6f, 2.6f, 0}, {0.2f, 1.2f, 0}, Hex(0x6b5a48), false, {0, 0, -10});
             const Color leaf = s.Main(Hex(0x7b8c5a));
             s.Add(ShapeKind::Sphere, {3.4f, 0, 0}, {0.5f, 3.3f, 0}, leaf);
             s.Add(ShapeKind::Sphere, {2.6f, 0, 0}, {-0.9f, 2.9f, 0.8f}, leaf);
         }},
        // One layer: paving covers much of a field seen from above, and every layer over another
        // is shaded again.
        {"paving", true, [](Shapes& s) { s.Mark(s.p.sizeX, s.p.sizeZ, s.Main(Hex(0xbdb5a4)), kFieldMark); }},
        // The arena.
        {"arenaWall", false, [](Shapes& s) {
             const Color stone = s.Main(kWallStone);
             s.Add(ShapeKind::Box, {s.p.sizeX, 5.0f, 2.0f}, {0, 2.5f, 0}, stone);
             s.Add(ShapeKind::Box, {s.p.sizeX, 0.6f, 2.4f}, {0, 5.3f, 0}, Hex(0x7d6f5e));
         }},
        {"stand", false, [](Shapes& s) {
             // Tiers rise away from the field (local +z).
             for (int i = 0; i < 4; ++i)
                 s.Add(ShapeKind::Box, {s.p.sizeX, 1.4f * static_cast<float>(i + 1), 2.6f},
                       {0, 0.7f * static_cast<float>(i + 1), 2.6f * static_cast<float>(i)}, i % 2 ? Hex(0xa89880) : Hex(0xb9a98f));
         }},
        {"banner", false, [](Shapes& s) {
             s.Add(ShapeKind::Cylinder, {0.2f, 9.0f, 0}, {0, 4.5f, 0}, Hex(0x3a2c20));
             s.Add(ShapeKind::Box, {1.8f, 3.4f, 0.08f}, {1.0f, 6.8f, 0}, s.Main(Hex(0x2248c8)));
             s.Add(ShapeKind::Sphere, {0.4f, 0, 0}, {0, 9.1f, 0}, Hex(0xd8b040));
         }},
        {"brazier", false, [](Shapes& s) {
             s.Add(ShapeKind::Cylinder, {0.35f, 1.4f, 0}, {0, 0.7f, 0}, Hex(0x3a3632));
             s.Add(ShapeKind::Cylinder, {1.5f, 0.6f, 0}, {0, 1.6f, 0}, Hex(0x55504a));
             s.Add(ShapeKind::Cone, {1.2f, 1.6f, 0}, {0, 2.6f, 0}, s.Main(kLava), true);
             s.Add(ShapeKind::Cone, {0.6f, 1.0f, 0}, {0, 2.5f, 0}, kLavaCore, true);
         }},
    };
    return kinds;
}

const Kind* FindKind(std::string_view name) {
    for (const Kind& k : Kinds())
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace

bool IsPropKind(std::string_view kind) { return FindKind(kind) != nullptr; }

// An unknown kind answers false too; ask IsPropKind where the difference matters.
bool IsFlatMark(std::string_view kind) {
    const Kind* k = FindKind(kind);
    return k && k->flat;
}

const std::vector<std::string_view>& PropKindNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Kind& k : Kinds()) out.push_back(k.name);
        return out;
    }();
    return names;
}

GameObject& BuildProp(World& world, Transform& parent, const PropPlacement& prop) {
    GameObject& go = world.CreateObject(prop.kind, &parent);
    go.transform().SetLocalPosition({prop.x, 0.0f, prop.z});
    go.transform().SetLocalRotation(Quaternion::Euler(0.0f, prop.yaw, 0.0f));
    go.transform().SetLocalScale({prop.scale, prop.scale, prop.scale});
    // An unknown kind leaves a placed object without shapes, and nothing is reported.
    if (const Kind* k = FindKind(prop.kind)) {
        Shapes shapes{go, prop};
        k->build(shapes);
    }
    return go;
}

}  // namespace rf
