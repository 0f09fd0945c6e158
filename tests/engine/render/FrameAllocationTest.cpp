// A steady frame on screen must not allocate: operator new is counted while a test asks for it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "XvfbDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "engine/render/gles/GlesDevice.h"
#include "support/EngineFixture.h"

namespace {
// Opens and closes the count, so that setup and the test framework's own allocations stay out of
// it. Both variables are atomic because operator new can be called from any thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every form of operator new and delete is replaced, so each pair matches (the sanitizers check).
void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array is counted once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // The nothrow form reports failure by returning null instead of throwing.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc expects a size that is a multiple of the alignment, so it is rounded up: 20
    // bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// The new operators above get their memory from malloc or aligned_alloc, and free accepts both, so
// all forms of delete can share it. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace peekaboo {
namespace {

using FrameAllocationTest = testing::EngineTest;

TEST_F(FrameAllocationTest, ASteadyFrameOnScreenAllocatesNothing) {
    // A machine without a display or a GL context skips the test, since the frame has to be really
    // drawn for the count to mean anything.
    if (!testing::XvfbDisplay::Ensure()) GTEST_SKIP() << "no X display and no Xvfb";
    auto device = testing::XvfbDisplay::OpenDevice(180, 320);
    if (!device) GTEST_SKIP() << "no GL context";
    RenderSystem::Get().SetDevice(std::move(device));

    SceneObject& camObject = Create("Camera");
    camObject.transform().SetPosition({0, 2, -6});
    camObject.AddComponent<Camera>();
    SceneObject& floor = Create("Floor");
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    // Fixed arrays on the stack, so that the test's own data needs no heap when it is passed again
    // inside the counted loop.
    const std::array<Vec3, 4> quad{Vec3{-5, 0, -5}, Vec3{-5, 0, 5}, Vec3{5, 0, 5}, Vec3{5, 0, -5}};
    const std::array<std::uint32_t, 6> tris{0, 1, 2, 0, 2, 3};
    mesh->SetVertices(quad);
    mesh->SetTriangles(tris);
    floor.AddComponent<MeshHolder>().sharedMesh = mesh;
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Make("Lit"));
    ParticleEffect& sparks = Create("Sparks").AddComponent<ParticleEffect>();
    sparks.looping = true;
    sparks.rateOverTime = 50;
    sparks.Play();
    Create("Label").AddComponent<WorldText>().text = "Caught!";
    const Font* font = Font::Default();
    // The painter is installed once, before counting starts, and captures just a pointer. It adds
    // a quad and text to the measured frame.
    RenderSystem::Get().overlayPainter = [font](SpriteBatch& out) {
        out.AddQuad({Vec3{0, 0, 0}, Vec3{0, 50, 0}, Vec3{50, 50, 0}, Vec3{50, 0, 0}}, Vec2{0}, Vec2{1},
                    Color32{});
        // The default font may be null, in which case the overlay goes without its text.
        if (font) out.AddText(*font, "12", Mat4{1.0f}, Vec2{0}, Vec2{100}, 40, Vec2{0.5f}, Color32{});
    };

    Step(60);  // buffers reach their sizes; the effect fills up to its steady count
    // The counter is cleared before counting is switched on, and counting is switched off before
    // the checks, which may allocate themselves.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 20; ++i) {
        mesh->SetVertices(quad);  // a dynamic mesh rewritten every frame
        mesh->SetTriangles(tris);
        Step();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Guards against an empty success: particles must still be alive, or the frames would not have
    // covered the effect.
    EXPECT_GT(sparks.particleCount(), 0);
}

}  // namespace
}  // namespace peekaboo
