/*
 * Builds the game's simple shapes and its characters from boxes, frustums and spheres, with a
 * builder local to each call, so no mesh depends on another having been built. The box, sphere and
 * coin are centred on the origin; the cylinder, capsule, cage and character body stand on y = 0.
 * Body, face and scarf are separate meshes that fit together at one shared origin, with +Z to the
 * front, because they derive shoulders, torso and head from the same formulas over
 * SkinDescription. A change to one of those proportions must reach all three.
 */
#include "game/content/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "game/content/MeshBuilder.h"
#include "game/content/SkinDescription.h"

namespace peekaboo {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{1.0f, 0.78f, 0.1f, 1.0f};
constexpr Color kDarkGold{0.93f, 0.6f, 0.05f, 1.0f};
constexpr Color kSteel{0.55f, 0.6f, 0.68f, 1.0f};
constexpr Color kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};

Quat Roll(float degrees) {
    return math::AngleAxis(degrees, math::kForward);
}
Quat Pitch(float degrees) {
    return math::AngleAxis(degrees, math::kRight);
}

// Torso radius at a height between the hips (0) and the shoulders (1).
float TorsoRadius(const SkinDescription& s, float t) {
    // These numbers repeat the sizes in AddTorso and must change with them, or belly, arms, tail
    // and scarf leave the surface. Only the pear depends on t: at width 1 it narrows from 0.45 to
    // 0.28, so t = 0.45 gives about 0.37. For a box the result is the distance to the front or
    // back, not to the sides, which are 0.36 * width away.
    switch (s.shape) {
        case SkinBodyShape::Pear:
            return (0.45f + (0.28f - 0.45f) * t) * s.width;
        case SkinBodyShape::Box:
            return 0.25f * s.width;  // half its depth
        case SkinBodyShape::Capsule:
        default:
            return 0.36f * s.width;
    }
}

void AddTorso(MeshBuilder& b, const SkinDescription& s, float hips, float shoulders) {
    const float height = shoulders - hips;
    switch (s.shape) {
        case SkinBodyShape::Box:
            b.AddBox({0, hips + height * 0.5f, 0}, {0.72f * s.width, height, 0.5f * s.width}, s.body);
            break;
        case SkinBodyShape::Pear:
            b.AddFrustum({0, hips, 0}, 0.45f * s.width, 0.28f * s.width, height, 10, s.body);
            // Flattened spheres at both ends round off the flat caps of the frustum.
            b.AddSphere({0, hips, 0}, {0.45f * s.width, 0.15f, 0.45f * s.width}, 10, 4, s.body);
            b.AddSphere({0, shoulders, 0}, {0.28f * s.width, 0.1f, 0.28f * s.width}, 10, 4, s.body);
            break;
        case SkinBodyShape::Capsule:
        default: {
            const float r = 0.36f * s.width;
            b.AddFrustum({0, hips, 0}, r, r, height, 10, s.body);
            b.AddSphere({0, hips, 0}, {r, 0.18f, r}, 10, 4, s.body);
            b.AddSphere({0, shoulders, 0}, {r, 0.16f, r}, 10, 4, s.body);
            break;
        }
    }
    // The belly: a soft rounded patch on the front of the torso at mid height.
    const float front = TorsoRadius(s, 0.45f);
    // The centre lies 0.05 inside the torso and the patch is 0.09 deep, so it bulges out by 0.04.
    // The radius was taken at 0.45 because that is the height of the patch.
    b.AddSphere({0, hips + height * 0.45f, front - 0.05f}, {0.22f * s.width, 0.24f * height, 0.09f}, 10, 5,
                s.belly);
}

// Where the head sits and how large it is, shared by the body and its faces.
struct HeadPlace {
    Vec3 centre;
    float r;
    // For a box head this is exactly half its side of 1.8 * r. On a round head it lies a little
    // behind the foremost point, since the surface curves back towards the eyes and mouth.
    float face;  // the front of the face, from the head's centre
};

// The head grows half as fast as the body widens: width 1 gives r = 0.3, width 2 gives 0.45.
// CharacterBody works out the same centre and radius for itself, so the two must stay equal or the
// face comes off the head.
HeadPlace HeadOf(const SkinDescription& s) {
    const float shoulders = 1.18f * s.height;
    const float r = 0.3f * (0.5f + 0.5f * s.width);
    return {Vec3{0.0f, shoulders + r * 1.05f, 0.0f}, r, s.head == SkinHead::Box ? r * 0.9f : r * 0.88f};
}

void AddEars(MeshBuilder& b, const SkinDescription& s, const Vec3& head, float r) {
    for (float side : {-1.0f, 1.0f}) {
        switch (s.ears) {
            case SkinEars::Round:
                b.AddSphere(head + Vec3(side * r * 0.8f, r * 0.85f, 0), Vec3(r * 0.4f, r * 0.4f, r * 0.18f),
                            8, 4, s.body);
                break;
            case SkinEars::Pointy:
                // The negative roll tips each ear's point outwards, mirrored by side; its base is
                // sunk in the head.
                b.AddFrustum(head + Vec3(side * r * 0.55f, r * 0.7f, 0), r * 0.3f, 0.0f, r * 0.7f, 6, s.body,
                             Roll(-side * 20.0f));
                break;
            case SkinEars::Long:
                b.AddSphere(head + Vec3(side * r * 0.4f, r * 1.55f, 0), Vec3(r * 0.22f, r * 0.8f, r * 0.12f),
                            8, 5, s.body, Roll(-side * 8.0f));
                // The inner ear is thinner than the outer one but set forward: its front lies at
                // 0.14 * r against 0.12 * r, so it shows from the front only.
                b.AddSphere(head + Vec3(side * r * 0.4f, r * 1.55f, r * 0.08f),
                            Vec3(r * 0.12f, r * 0.6f, r * 0.06f), 6, 4, s.belly, Roll(-side * 8.0f));
                break;
            case SkinEars::None:
            default:
                return;
        }
    }
}

void AddHat(MeshBuilder& b, const SkinDescription& s, const Vec3& head, float r) {
    // Lies inside the head, whose round top is at r, so a hat is pulled down over the head instead
    // of balancing on its peak. The cap, for one, spans 0.65 * r to 1.05 * r and just covers it.
    const Vec3 top = head + Vec3(0, r * 0.75f, 0);
    switch (s.hat) {
        case SkinHat::Cap:
            b.AddFrustum(top - Vec3(0, r * 0.1f, 0), r * 1.02f, r * 0.9f, r * 0.4f, 10, s.accent);
            b.AddBox(top + Vec3(0, 0, r * 0.95f), {r * 1.2f, 0.03f, r * 0.7f}, s.accent);
            break;
        case SkinHat::Cone:
            b.AddFrustum(top - Vec3(0, r * 0.1f, 0), r * 1.1f, 0.0f, r * 1.9f, 10, s.accent, Roll(8.0f));
            break;
        case SkinHat::Crown: {
            const float cr = r * 0.7f;
            b.AddFrustum(top, cr, cr, r * 0.35f, 10, kGold);
            for (int i = 0; i < 5; ++i) {
                const float a = 2.0f * math::kPi * static_cast<float>(i) / 5.0f;
                // Five points 72 degrees apart, set in from the band's edge by 0.85 so that they
                // stand on its top.
                b.AddFrustum(top + Vec3(std::cos(a) * cr * 0.85f, r * 0.35f, std::sin(a) * cr * 0.85f),
                             r * 0.12f, 0.0f, r * 0.35f, 5, kGold);
            }
            break;
        }
        case SkinHat::Horns:
            for (float side : {-1.0f, 1.0f}) {
                b.AddFrustum(head + Vec3(side * r * 0.5f, r * 0.65f, 0), r * 0.18f, 0.0f, r * 0.7f, 6,
                             s.accent, Roll(-side * 28.0f));
            }
            break;
        case SkinHat::Bow:
            for (float side : {-1.0f, 1.0f}) {
                b.AddBox(top + Vec3(side * r * 0.3f, 0, 0), {r * 0.5f, r * 0.35f, r * 0.15f}, s.accent,
                         Roll(side * 20.0f));
            }
            b.AddSphere(top, Vec3(r * 0.13f), 6, 4, s.accent);
            break;
        case SkinHat::None:
        default:
            break;
    }
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMeshes::Box(const Vec3& size) {
    MeshBuilder b;
    b.AddBox(Vec3(0.0f), size, kWhite);
    return b.Build("Box");
}

std::shared_ptr<Mesh> ProceduralMeshes::Cylinder(float radius, float height, int sides) {
    MeshBuilder b;
    b.AddFrustum(Vec3(0.0f), radius, radius, height, std::max(3, sides), kWhite);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> ProceduralMeshes::Capsule(float radius, float height, int sides) {
    MeshBuilder b;
    // The height includes both round ends: radius 0.3 and height 1.6 leave 1.0 straight, with
    // spheres centred at 0.3 and 1.3. A height below twice the radius leaves no straight part, and
    // the result is a plain sphere, taller than asked for.
    const float straight = std::max(0.0f, height - 2.0f * radius);
    sides = std::max(3, sides);
    b.AddFrustum({0, radius, 0}, radius, radius, straight, sides, kWhite);
    b.AddSphere({0, radius, 0}, Vec3(radius), sides, 6, kWhite);
    b.AddSphere({0, radius + straight, 0}, Vec3(radius), sides, 6, kWhite);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> ProceduralMeshes::Sphere(float radius, int sides, int rings) {
    MeshBuilder b;
    b.AddSphere(Vec3(0.0f), Vec3(radius), std::max(3, sides), std::max(2, rings), kWhite);
    return b.Build("Sphere");
}

// The slab runs from 0.005 to 0.025, so its underside does not share a plane with a floor at y =
// 0.
std::shared_ptr<Mesh> ProceduralMeshes::Disc(float radius, int sides) {
    MeshBuilder b;
    // A thin slab rather than a single face, so it also reads from a low angle.
    b.AddFrustum({0, 0.005f, 0}, radius, radius, 0.02f, std::max(3, sides), kWhite);
    return b.Build("Disc");
}

std::shared_ptr<Mesh> ProceduralMeshes::Coin(float radius, float thickness) {
    MeshBuilder b;
    const Quat faceZ = Pitch(90.0f);  // the cylinder's axis turned from Y onto Z
    b.AddFrustum({0, 0, -thickness * 0.5f}, radius, radius, thickness, 16, kGold, faceZ);
    // A smaller disc, 0.01 proud of the coin on both sides, makes the raised centre; at equal
    // thickness its faces would coincide with the coin's.
    b.AddFrustum({0, 0, -thickness * 0.5f - 0.01f}, radius * 0.65f, radius * 0.65f, thickness + 0.02f, 16,
                 kDarkGold, faceZ);
    return b.Build("Coin");
}

std::shared_ptr<Mesh> ProceduralMeshes::CageBars(float radius, float height, int bars) {
    MeshBuilder b;
    // Three is the fewest that enclose an area, and it keeps the divisions by bars away from zero.
    bars = std::max(3, bars);
    const float bar = 0.035f;
    for (int i = 0; i < bars; ++i) {
        const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(bars);
        b.AddFrustum({std::cos(a) * radius, 0, std::sin(a) * radius}, bar, bar, height, 6, kSteel);
    }
    // Rings at the foot and the top: one straight piece between neighbouring bars.
    const float chord = 2.0f * radius * std::sin(math::kPi / static_cast<float>(bars));
    for (int i = 0; i < bars; ++i) {
        // Half a step on from a bar, so the angle points between two neighbours. The middle of the
        // straight piece is nearer the axis than the bars are, by cos(pi / bars): with radius 1
        // and 12 bars the piece is 0.518 long and its middle lies at 0.966.
        const float a = 2.0f * math::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
        const Vec3 mid{std::cos(a) * radius * std::cos(math::kPi / static_cast<float>(bars)), 0,
                       std::sin(a) * radius * std::cos(math::kPi / static_cast<float>(bars))};
        // Yaw is measured from +Z towards +X, hence atan2(x, z). It turns the piece's thin side
        // outwards and its length along the chord.
        const Quat turn = math::YawRotation(std::atan2(mid.x, mid.z) * math::kRad2Deg);
        // The pieces are 0.1 high, so these centres put them flush with the foot and the top of
        // the bars.
        for (float y : {0.05f, height - 0.05f}) {
            b.AddBox(mid + Vec3(0, y, 0), {chord + bar, 0.1f, 0.08f}, kSteel, turn);
        }
    }
    b.AddFrustum({0, height, 0}, radius + 0.05f, radius * 0.3f, 0.25f, bars, kSteel);
    return b.Build("CageBars");
}

std::shared_ptr<Mesh> ProceduralMeshes::CharacterBody(const SkinDescription& s) {
    MeshBuilder b;
    const float h = s.height;
    const float w = s.width;
    const float hips = 0.32f * h;
    const float shoulders = 1.18f * h;
    for (float side : {-1.0f, 1.0f}) {
        // The extra 0.05 runs the leg up into the torso, so no gap shows at the hips.
        b.AddFrustum({side * 0.16f * w, 0.0f, 0.0f}, 0.11f * w, 0.1f * w, hips + 0.05f, 8, s.accent);
        b.AddBox({side * 0.16f * w, 0.05f, 0.06f}, {0.22f * w, 0.1f, 0.32f}, s.accent);
    }
    AddTorso(b, s, hips, shoulders);
    // TorsoRadius gives a box's half depth, so 0.17 * w is added to get past its sides: 0.42
    // against a half width of 0.36 at width 1. The round shapes need only 0.07.
    const float shoulderX = TorsoRadius(s, 0.95f) + (s.shape == SkinBodyShape::Box ? 0.17f * w : 0.07f);
    for (float side : {-1.0f, 1.0f}) {
        // Arms hang from the shoulders, a little away from the body; hands at their ends.
        const Quat out = Roll(-side * 170.0f);
        const Vec3 shoulder{side * shoulderX, shoulders - 0.06f, 0.0f};
        // The frustum grows along its own Y axis, and a roll of 170 degrees points that almost
        // straight down and slightly outwards. The hand uses the same rotation over the same
        // length, so it stays at the arm's end whatever the angle.
        b.AddFrustum(shoulder, 0.08f * w, 0.07f * w, 0.5f * h, 8, s.body, out);
        b.AddSphere(shoulder + out * Vec3(0, 0.5f * h, 0), Vec3(0.09f * w), 8, 4, s.hands);
    }
    const float r = 0.3f * (0.5f + 0.5f * w);
    const Vec3 head{0.0f, shoulders + r * 1.05f, 0.0f};
    if (s.head == SkinHead::Box) {
        b.AddBox(head, Vec3(r * 1.8f), s.body);
    } else {
        b.AddSphere(head, Vec3(r), 12, 7, s.body);
    }
    AddEars(b, s, head, r);
    AddHat(b, s, head, r);
    if (s.tail) {
        // The radius is taken low on the torso, where the tail sits. The tail reaches 0.16
        // forwards from a centre 0.08 behind the surface, so it is rooted in the body.
        const float back = TorsoRadius(s, 0.2f);
        b.AddSphere({0, hips + 0.15f * h, -back - 0.08f}, Vec3(0.1f, 0.1f, 0.16f), 8, 4, s.accent);
    }
    return b.Build("CharacterBody");
}

std::shared_ptr<Mesh> ProceduralMeshes::CharacterFace(const SkinDescription& s, Face expression) {
    MeshBuilder b;
    const HeadPlace h = HeadOf(s);
    const float r = h.r;
    // The features are laid out on a flat plane at the front of the head and scaled by r, so they
    // keep their places on heads of other sizes. Depths stay fixed.
    const Vec3 front = h.centre + Vec3(0.0f, 0.0f, h.face);
    const Color mouth{0.25f, 0.08f, 0.1f, 1.0f};
    const Color tongue{0.95f, 0.45f, 0.5f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 eye = front + Vec3(side * r * 0.35f, r * 0.12f, 0.0f);
        switch (expression) {
            case Face::Scared:
                // Wide eyes with small pupils, brows shot up.
                b.AddBox(eye, {r * 0.42f, r * 0.52f, 0.04f}, kEyeWhite);
                // Pupils are set 0.025 forward, which puts their front 0.02 ahead of the white;
                // without that the white would hide them.
                b.AddBox(eye + Vec3(0, -r * 0.02f, 0.025f), {r * 0.13f, r * 0.16f, 0.03f}, s.eyes);
                b.AddBox(eye + Vec3(0, r * 0.4f, 0.01f), {r * 0.36f, r * 0.07f, 0.04f}, s.eyes,
                         Roll(side * 12.0f));
                break;
            case Face::Sad:
                // Droopy half-shut eyes looking down, brows raised in the middle.
                b.AddBox(eye + Vec3(0, -r * 0.05f, 0.0f), {r * 0.34f, r * 0.24f, 0.04f}, kEyeWhite);
                b.AddBox(eye + Vec3(0, -r * 0.1f, 0.025f), {r * 0.17f, r * 0.14f, 0.03f}, s.eyes);
                // Rolled against the side, so the inner end rises and the outer one drops.
                b.AddBox(eye + Vec3(-side * r * 0.02f, r * 0.22f, 0.01f), {r * 0.36f, r * 0.07f, 0.04f},
                         s.eyes, Roll(-side * 22.0f));
                break;
            case Face::Cheer:
                // Eyes shut tight with joy: two upturned arcs each.
                for (float half : {-1.0f, 1.0f})
                    b.AddBox(eye + Vec3(half * r * 0.08f, r * 0.02f, 0.01f), {r * 0.2f, r * 0.07f, 0.04f},
                             s.eyes, Roll(-half * 35.0f));
                break;
            case Face::Calm:
                b.AddBox(eye, {r * 0.34f, r * 0.4f, 0.04f}, kEyeWhite);
                b.AddBox(eye + Vec3(0, -r * 0.04f, 0.025f), {r * 0.17f, r * 0.24f, 0.03f}, s.eyes);
                break;
        }
    }
    const Vec3 m = front + Vec3(0.0f, -r * 0.35f, -0.01f);
    switch (expression) {
        case Face::Scared:
            b.AddBox(m + Vec3(0, -r * 0.04f, 0), {r * 0.24f, r * 0.26f, 0.04f}, mouth);
            break;
        case Face::Sad:
            for (float side : {-1.0f, 1.0f})
                b.AddBox(m + Vec3(side * r * 0.13f, -r * 0.02f, 0), {r * 0.3f, r * 0.08f, 0.04f}, mouth,
                         Roll(side * 25.0f));
            break;
        case Face::Cheer:
            b.AddBox(m + Vec3(0, -r * 0.02f, 0), {r * 0.62f, r * 0.3f, 0.04f}, mouth);
            // Set forward to show in front of the mouth, and low in it: its lower edge ends just
            // above the mouth's.
            b.AddBox(m + Vec3(0, -r * 0.1f, 0.02f), {r * 0.34f, r * 0.12f, 0.03f}, tongue);
            break;
        case Face::Calm:
            b.AddBox(m, {r * 0.5f, r * 0.1f, 0.04f}, s.accent);
            break;
    }
    return b.Build("CharacterFace");
}

std::shared_ptr<Mesh> ProceduralMeshes::CharacterScarf(const SkinDescription& s) {
    MeshBuilder b;
    const float shoulders = 1.18f * s.height;
    const float neck = TorsoRadius(s, 0.95f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The collar starts just below the shoulders, 0.05 wider than the radius there, and narrows
    // towards the neck.
    b.AddFrustum({0.0f, shoulders - 0.05f, 0.0f}, neck + 0.05f, neck * 0.75f + 0.04f, 0.14f, 12, white);
    // The knot and its two ends hanging in front.
    b.AddSphere({0.0f, shoulders - 0.02f, neck + 0.04f}, Vec3(0.07f), 6, 4, white);
    b.AddBox({0.05f, shoulders - 0.16f, neck + 0.03f}, {0.08f, 0.2f, 0.03f}, white, Roll(-10.0f));
    return b.Build("CharacterScarf");
}

std::shared_ptr<Mesh> ProceduralMeshes::Hands(const SkinDescription& s) {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        // The skin gives the hands their colours but not their size or place: they lie ahead of
        // the origin and below it.
        const Vec3 palm{side * 0.24f, -0.24f, 0.5f};
        const Quat tilt = math::AngleAxis(side * -12.0f, math::kUp);
        // Offsets from the palm go through tilt, so sleeve, fingers and thumb stay attached when
        // the hand turns. The sleeve's front end meets the back edge of the palm.
        b.AddBox(palm - tilt * Vec3(0, 0, 0.16f), {0.12f, 0.1f, 0.2f}, s.accent, tilt);
        b.AddBox(palm, {0.11f, 0.05f, 0.12f}, s.hands, tilt);
        for (int f = 0; f < 4; ++f) {
            // Centres the four fingers on the palm, at -0.0405, -0.0135, 0.0135 and 0.0405. Each
            // is 0.022 wide, which leaves gaps of 0.005 and keeps the outer edges within the 0.11
            // palm.
            const float x = (static_cast<float>(f) - 1.5f) * 0.027f;
            b.AddBox(palm + tilt * Vec3(x, 0.0f, 0.09f), {0.022f, 0.04f, 0.07f}, s.hands, tilt);
        }
        // Minus side puts the thumb on the inner edge, facing the other hand.
        b.AddBox(palm + tilt * Vec3(-side * 0.065f, 0.01f, 0.03f), {0.03f, 0.04f, 0.06f}, s.hands,
                 tilt * math::AngleAxis(side * 30.0f, math::kUp));
    }
    return b.Build("Hands");
}

}  // namespace peekaboo
