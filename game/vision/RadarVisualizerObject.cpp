#include "game/vision/RadarVisualizerObject.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/content/ProceduralMeshes.h"
#include "game/vision/FlatOnFloor.h"

namespace peekaboo {

namespace {

// Far beyond any arena: the depth view's "nothing here".
constexpr float kNothingSeenDepth = 1000.0f;
// Each side spans 7.5 degrees.
constexpr int kViewDiscSides = 48;

}  // namespace

Ref<RadarVisualizer> MakeRadarVisualizer(Scene& scene, const RadarVisualizerSettings& settings) {
    SceneObject& root = scene.CreateObject("RadarVisualizer");
    root.SetActive(false);

    SceneObject& eye = scene.CreateObject("DepthCamera", &root);
    eye.transform().SetLocalPosition(Vec3(0.0f, settings.eyeHeight, 0.0f));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = settings.cameraFieldOfView;
    camera.nearClipPlane = settings.nearClipPlane;
    camera.farClipPlane = settings.farClipPlane;
    camera.backgroundColor = Color(kNothingSeenDepth, 0.0f, 0.0f, 1.0f);
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.cullingMask = static_cast<std::uint32_t>(LayerMask::GetMask({"Wall", "Door", "Floor"}));
    camera.useFog = false;
    // Drawn before the screen cameras, as every camera with a target texture is.
    camera.depth = -10.0f;

    auto view = Material::Make("RadarView", Color(0.0f, 0.0f, 0.0f, 1.0f));
    view->name = "RadarView";
    view->SetColor("_ViewColor", settings.viewColor);
    // Transparent, so it stays out of the depth view and adds nothing where the seeker does not see.
    view->blend = BlendMode::Additive;
    view->depthWrite = false;
    view->renderQueue = 3000;

    SceneObject& disc = scene.CreateObject("ViewFloor", &root);
    // Barely above the floor: higher, it would show in front of the foot of every wall it runs under.
    disc.transform().SetLocalPosition(Vec3(0.0f, 0.002f, 0.0f));
    disc.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::Disc(settings.viewRadius, kViewDiscSides);
    disc.AddComponent<MeshRenderer>().SetSharedMaterial(view);
    disc.AddComponent<FlatOnFloor>().height = 0.002f;

    RadarVisualizer& visualizer = root.AddComponent<RadarVisualizer>();
    visualizer.depthRenderCamera = Ref<Camera>(&camera);
    visualizer.depthReplacementShader = Shader::Find("RadarDepth");
    visualizer.materialView = view;
    visualizer.fov = settings.fov;
    return Ref<RadarVisualizer>(&visualizer);
}

}  // namespace peekaboo
