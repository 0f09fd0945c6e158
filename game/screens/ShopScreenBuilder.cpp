/*
 * Builds the closed shop: a 3D stage outside the canvas, a card of widgets, and the ShopView that
 * runs them. Build puts its screen to sleep first, has BuildStage make the models and two cameras,
 * then hands the view references to the widgets and models it switches. A skin's position in its
 * SkinLibrary list is its id throughout: model, cell, lock and click callback share it, so these
 * lists must be filled in the same order. The preview reaches the card through a shared render
 * texture, and the grid's pictures are queued in ShopThumbnails.
 */
#include "game/screens/ShopScreenBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/content/ProceduralMeshes.h"
#include "game/content/SkinLibrary.h"
#include "game/content/UiSprites.h"
#include "game/screens/ShopPreview.h"
#include "game/screens/ShopThumbnails.h"
#include "game/screens/ShopView.h"
#include "game/screens/Turntable.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UiTheme.h"

namespace peekaboo {

namespace {

// The preview stage stands far off the arenas and on the UI layer, which the game camera leaves out.
const Vec3 kStagePosition{500.0f, 0.0f, 500.0f};
// Local to the stage root: the camera stands 4.4 units behind the turntable's axis and looks along
// +Z at it.
const Vec3 kPreviewCameraOffset{0.0f, 1.15f, -4.4f};
constexpr float kPreviewPitch = 3.0f;
// Sets how much fits in the picture: at 4.4 units, 2 * 4.4 * tan(17 degrees) is about 2.7 units
// across. Moving the camera nearer without widening this crops the model.
constexpr float kPreviewFieldOfView = 34.0f;
constexpr int kPreviewPixels = 512;
// Canvas units, not pixels: the 512-pixel picture is stretched to 600. Both are square, so the
// model keeps its proportions.
constexpr float kPreviewSize = 600.0f;

// The grid's photographs: head and shoulders, from a camera of their own.
const Vec3 kThumbStageOffset{-80.0f, 0.0f, 0.0f};
// Nearer and higher than the preview camera. With the 30 degree view, 2 * 3.0 * tan(15 degrees)
// gives about 1.6 units across, enough for the upper body only.
const Vec3 kThumbCameraOffset{0.0f, 1.45f, -3.0f};
constexpr float kThumbPitch = 4.0f;
constexpr float kThumbFieldOfView = 30.0f;
constexpr int kThumbPixels = 160;

constexpr int kColumns = 5;
constexpr float kCellSize = 160.0f;
// Centre to centre, so 160-wide cells leave a gap of 20 between columns. AddCell adds 10 more
// between rows.
constexpr float kCellSpacing = 180.0f;
// Offsets from the card's top edge, growing more negative downwards. Rows fall at -1180, -1370 and
// -1560; a fourth would be placed at -1750, past the end of the 1720-high card, so more than 15
// skins in one role need a new layout.
constexpr float kGridTop = -1180.0f;
constexpr float kButtonsY = -1000.0f;

const Color kPupil{0.1f, 0.1f, 0.14f, 1.0f};
const Color kLockShade{0.05f, 0.05f, 0.1f, 0.55f};
// ShopView::ShowBuyAffordable paints these same two colours back when the player has enough coins,
// so change them in both places.
const ButtonStyle kBuyButton{UiTheme::kGold, ShopView::kBuyLabel};

// Recurses through the children that exist at the time of the call. Anything attached later is not
// covered, so call it once the whole branch has been built.
void SetLayerInChildren(SceneObject& object, int layer) {
    object.layer = layer;
    for (Transform* child : object.transform().children())
        SetLayerInChildren(child->sceneObject(), layer);
}

// What BuildStage hands to Build. The objects belong to the scene; the references here only let
// Build pass them on to the view and its helper components.
struct Stage {
    Ref<Camera> camera;
    Ref<Turntable> turntable;
    // Shared between the preview camera, which draws into it, and the card's raw image, which
    // shows it.
    std::shared_ptr<RenderTexture> picture;
    std::vector<Ref<SceneObject>> hiders;
    std::vector<Ref<SceneObject>> seekers;
    // The grid's photographs: their own models and camera, off to the side of the preview.
    Ref<Camera> thumbCamera;
    // One flat list, hiders first and then seekers. With 8 hiders, seeker 2 is entry 10.
    std::vector<Ref<SceneObject>> thumbModels;
};

// Makes one model for each skin under a new container and returns them in the order of the skins,
// so a model's index is its skin id. An empty list gives an empty result but still makes the
// container.
std::vector<Ref<SceneObject>> AddModels(SceneObject& turntable, const char* name,
                                        const std::vector<SkinDescription>& skins,
                                        const std::shared_ptr<Material>& lit) {
    // ShopView::ShowTab finds this container as the parent of the first model and switches it with
    // the tab. Putting another object between the two would make it switch the wrong one.
    SceneObject& container = turntable.scene().CreateObject(name, &turntable);
    std::vector<Ref<SceneObject>> models;
    for (const SkinDescription& skin : skins) {
        SceneObject& model = turntable.scene().CreateObject(skin.name, &container);
        model.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::CharacterBody(skin);
        model.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
        // The face is a child of the body, so it turns with it and appears and disappears with it.
        SceneObject& face = turntable.scene().CreateObject("Face", &model);
        face.AddComponent<MeshHolder>().sharedMesh =
            ProceduralMeshes::CharacterFace(skin, ProceduralMeshes::Face::Calm);
        face.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
        // All models stand on the same spot, so they start hidden. ShowTab or ShopThumbnails then
        // wakes the one that is wanted.
        model.SetActive(false);
        models.push_back(Ref<SceneObject>(&model));
    }
    return models;
}

// Builds the preview stage and the photograph stage. Both are roots of their own in the scene, not
// children of the screen, so closing the shop does not put them to sleep; it is the cameras being
// disabled that stops the drawing.
Stage BuildStage(Scene& scene, const SkinLibrary& skins) {
    Stage stage;
    SceneObject& root = scene.CreateObject("ShopStage");
    // Only the root is moved off; the floor, turntable and camera hang under it and are placed
    // relative to it.
    root.transform().SetPosition(kStagePosition);
    SceneObject& floor = scene.CreateObject("ShopStageFloor", &root);
    floor.AddComponent<MeshHolder>().sharedMesh = ProceduralMeshes::Disc(0.85f, 32);
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(
        Material::Make("Unlit", Color(0.2f, 0.22f, 0.36f, 1.0f)));
    SceneObject& turntable = scene.CreateObject("ShopTurntable", &root);
    stage.turntable = Ref<Turntable>(&turntable.AddComponent<Turntable>());
    // One material serves the models of both stages. The skins differ in their meshes, which are
    // built from each SkinDescription, so changing this material changes every model.
    std::shared_ptr<Material> lit = Material::Make("Lit");
    stage.hiders = AddModels(turntable, "HiderModels", skins.hiders, lit);
    stage.seekers = AddModels(turntable, "SeekerModels", skins.seekers, lit);

    SceneObject& cameraObject = scene.CreateObject("ShopCamera", &root);
    cameraObject.transform().SetLocalPosition(kPreviewCameraOffset);
    cameraObject.transform().SetLocalRotation(math::Euler(kPreviewPitch, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = kPreviewFieldOfView;
    camera.backgroundColor = UiTheme::kCardInset;
    camera.useFog = false;
    // The camera draws the UI layer alone, so the stage stays invisible to it until
    // SetLayerInChildren has moved it there.
    camera.cullingMask = static_cast<std::uint32_t>(LayerMask::Of(Layers::kUI));
    stage.picture = std::make_shared<RenderTexture>(kPreviewPixels, kPreviewPixels, 24);
    stage.picture->Create();
    camera.targetTexture = stage.picture;
    // Starts disabled because ShopPreview switches it as the shop opens and closes.
    camera.SetEnabled(false);
    stage.camera = Ref<Camera>(&camera);
    // Has to come after the floor, the models and the camera have been attached, since it reaches
    // only the children present now.
    SetLayerInChildren(root, Layers::kUI);

    SceneObject& thumbs = scene.CreateObject("ShopThumbStage");
    // Both cameras draw the same layer, so it is this distance of 80 units, not the mask, that
    // keeps each stage out of the other's picture.
    thumbs.transform().SetPosition(kStagePosition + kThumbStageOffset);
    // Facing the camera, a little turned, as a portrait is.
    SceneObject& pose = scene.CreateObject("ShopThumbPose", &thumbs);
    // A yaw of 180 would face the camera squarely; 160 turns the model 20 degrees aside. The pose
    // object carries the turn, so the models under it need none of their own.
    pose.transform().SetLocalRotation(math::YawRotation(160.0f));
    // This order is relied on in Build, which finds a seeker's photograph model by adding the
    // number of hiders to its id. Swapping the two lists would put the wrong pictures in the
    // cells.
    for (auto* list : {&skins.hiders, &skins.seekers}) {
        for (const Ref<SceneObject>& model : AddModels(pose, "ThumbModels", *list, lit))
            stage.thumbModels.push_back(model);
    }
    SceneObject& thumbCamera = scene.CreateObject("ShopThumbCamera", &thumbs);
    thumbCamera.transform().SetLocalPosition(kThumbCameraOffset);
    thumbCamera.transform().SetLocalRotation(math::Euler(kThumbPitch, 0.0f, 0.0f));
    Camera& camera2 = thumbCamera.AddComponent<Camera>();
    camera2.fieldOfView = kThumbFieldOfView;
    camera2.backgroundColor = UiTheme::kCardInset;
    camera2.useFog = false;
    camera2.cullingMask = static_cast<std::uint32_t>(LayerMask::Of(Layers::kUI));
    // It has no target texture yet. ShopThumbnails gives it one for each entry before enabling it,
    // and disables it after the last.
    camera2.SetEnabled(false);
    stage.thumbCamera = Ref<Camera>(&camera2);
    SetLayerInChildren(thumbs, Layers::kUI);
    return stage;
}

// A tab button with its marker, shown while the tab is active, behind the label.
SceneObject& AddTab(SceneObject& card, const std::string& id, float x, const std::string& label,
                    const Color& marker, std::function<void()> onClick, const Object& owner) {
    // The caller gets the marker back, not this button. ShopView's _btHider and _btSeeker
    // therefore hold markers, and switching one off leaves its tab visible and ready to press.
    UiButton& tab = UiFactory::Button(card,
                                      {.id = id,
                                       .anchor = UiTheme::kTop,
                                       .position = {x, -200.0f},
                                       .size = {420.0f, 110.0f},
                                       .label = label,
                                       .onClick = std::move(onClick)},
                                      owner);
    UiImage& mark = UiFactory::Image(tab.sceneObject(),
                                     {.name = id + ".marker", .size = {420.0f, 110.0f}, .color = marker});
    // The marker is as large as the button, so it is kept out of hit testing to leave presses to
    // the button.
    mark.raycastTarget = false;
    // The button already has its label when the marker is added, so the marker would otherwise
    // come last and be drawn over the text.
    mark.transform().SetAsFirstSibling();
    return mark.sceneObject();
}

// Plain pointers that are used only while Build runs; whatever outlives it is wrapped in a Ref by
// the code that stores it.
struct Cell {
    UiRect* rect;
    SceneObject* lock;
    UiRawImage* thumb;
};

// One skin of the grid: a little face in the skin's colours, and a lock over it until it is owned.
Cell AddCell(SceneObject& grid, const std::string& id, int index, const SkinDescription& skin,
             std::function<void()> onClick, const Object& owner) {
    // Fills the grid row by row: index 7 gives column 2 of row 1.
    const int column = index % kColumns;
    const int row = index / kColumns;
    // Centres the row on the card. The middle column is 2, so column 0 lands at (0 - 2) * 180 =
    // -360, column 2 at 0 and column 4 at 360.
    const float x = (static_cast<float>(column) - (kColumns - 1) * 0.5f) * kCellSpacing;
    UiButton& button =
        UiFactory::Button(grid,
                          {.id = id,
                           .anchor = UiTheme::kTop,
                           .position = {x, kGridTop - static_cast<float>(row) * (kCellSpacing + 10.0f)},
                           .size = {kCellSize, kCellSize},
                           .style = {UiTheme::kCardInset},
                           .onClick = std::move(onClick)},
                          owner);
    SceneObject& cell = button.sceneObject();
    // The drawn face is stacked in creation order: body disc, belly, eyes, then pupils. None of
    // its parts takes presses, which are meant for the cell's button.
    UiFactory::Image(cell, {.name = "Face",
                            .size = {120.0f, 120.0f},
                            .color = skin.body,
                            .sprite = UiSprites::kDisc,
                            .raycastTarget = false});
    UiFactory::Image(cell, {.name = "Belly",
                            .position = {0.0f, -28.0f},
                            .size = {60.0f, 40.0f},
                            .color = skin.belly,
                            .sprite = UiSprites::kDisc,
                            .raycastTarget = false});
    for (float side : {-1.0f, 1.0f}) {
        UiFactory::Image(cell, {.name = "Eye",
                                .position = {side * 24.0f, 14.0f},
                                .size = {34.0f, 34.0f},
                                .color = UiTheme::kText,
                                .sprite = UiSprites::kDisc,
                                .raycastTarget = false});
        // The 3 is added after mirroring, so the pupils sit at -21 and 27 while the eyes sit at
        // -24 and 24. Both shift to the same side and the face glances that way instead of
        // squinting.
        UiFactory::Image(cell, {.name = "Pupil",
                                .position = {side * 24.0f + 3.0f, 12.0f},
                                .size = {16.0f, 16.0f},
                                .color = kPupil,
                                .sprite = UiSprites::kDisc,
                                .raycastTarget = false});
    }
    // The skin's photograph, over the drawn face once it is taken.
    UiRect& thumbRect =
        UiFactory::Rect(cell, {.name = "Thumb", .size = {kCellSize - 12.0f, kCellSize - 12.0f}});
    // Hidden until ShopThumbnails has drawn the picture, so the drawn face shows meanwhile. It is
    // created before the lock, which therefore still covers it.
    UiRawImage& thumb = thumbRect.sceneObject().AddComponent<UiRawImage>();
    thumb.SetEnabled(false);
    // The shade and the icon share this parent so that ShowTab can lock or unlock a cell by
    // switching one object. Neither takes presses, so a locked skin can still be picked and
    // viewed.
    SceneObject& lock = UiFactory::Panel(cell, "Lock").sceneObject();
    UiFactory::Image(
        lock,
        {.name = "LockShade", .size = {kCellSize, kCellSize}, .color = kLockShade, .raycastTarget = false});
    UiFactory::Image(lock, {.name = "LockIcon",
                            .size = {66.0f, 88.0f},
                            .color = UiTheme::kText,
                            .sprite = UiSprites::kLock,
                            .raycastTarget = false});
    // The rect is kept because ShowTab centres the highlight on it.
    return Cell{button.sceneObject().GetComponent<UiRect>(), &lock, &thumb};
}

// Queues one cell for ShopThumbnails. The index counts through the joined hider and seeker list;
// one past its end queues nothing, and that cell keeps its drawn face.
void AddThumbnail(ShopThumbnails& thumbnails, const Stage& stage, size_t model, UiRawImage& image) {
    if (model >= stage.thumbModels.size()) return;
    auto picture = std::make_shared<RenderTexture>(kThumbPixels, kThumbPixels, 24);
    picture->Create();
    // The texture is attached now although the image is still disabled, so ShopThumbnails only has
    // to enable the image once the picture is drawn.
    image.texture = picture;
    thumbnails.entries.push_back({stage.thumbModels[model], picture, Ref<UiRawImage>(&image)});
}

}  // namespace

Ref<ShopView> ShopScreenBuilder::Build(SceneObject& canvas, const SkinLibrary& skins) {
    using T = UiTheme;
    // Done before any image below asks for the disc or lock sprite.
    UiSprites::Register();
    SceneObject& screen = UiFactory::Panel(canvas, "ShopView").sceneObject();
    // Built asleep: opening is what lays out the hider tab.
    screen.SetActive(false);
    const Stage stage = BuildStage(canvas.scene(), skins);
    ShopPreview& preview = screen.AddComponent<ShopPreview>();
    preview.camera = stage.camera;
    preview.turntable = stage.turntable;
    ShopThumbnails& thumbnails = screen.AddComponent<ShopThumbnails>();
    thumbnails.camera = stage.thumbCamera;
    // The screen is asleep, so adding the view does not run its OnEnable yet. That waits for the
    // first opening, when the lists filled below are complete.
    ShopView& view = screen.AddComponent<ShopView>();
    // Button callbacks capture this Ref by value, since they run long after Build has returned and
    // its local reference is gone.
    Ref<ShopView> shop(&view);
    view._listHider = stage.hiders;
    view._listSeeker = stage.seekers;

    // Created before the card so that it lies behind it; siblings here are drawn in the order they
    // are added.
    UiFactory::Backdrop(screen, "ShopShade", T::kShade);
    SceneObject& card = UiFactory::Image(screen, {.name = "ShopCard",
                                                  .position = {0.0f, 20.0f},
                                                  .size = {1000.0f, 1720.0f},
                                                  .color = T::kSolidCard})
                            .sceneObject();
    UiFactory::Text(card, {.name = "ShopTitle",
                           .anchor = T::kTop,
                           .position = {0.0f, -80.0f},
                           .size = {500.0f, 120.0f},
                           .text = "SHOP",
                           .fontSize = T::kHeadingFont,
                           .color = T::kGold,
                           .bold = true});
    UiFactory::Button(card,
                      {.id = "shop.close",
                       .anchor = T::kTopRight,
                       .position = {-24.0f, -24.0f},
                       .size = {110.0f, 110.0f},
                       .label = "X",
                       .style = T::kQuietButton,
                       .onClick = [shop] { shop->OnClose(); }},
                      view);
    SceneObject& coinBox = UiFactory::Image(card, {.name = "ShopCoinBox",
                                                   .anchor = T::kTopLeft,
                                                   .position = {30.0f, -30.0f},
                                                   .size = {280.0f, 100.0f},
                                                   .color = T::kCardInset})
                               .sceneObject();
    UiFactory::Image(coinBox, {.name = "CoinIcon",
                               .anchor = T::kLeft,
                               .position = {20.0f, 0.0f},
                               .size = {64.0f, 64.0f},
                               .color = T::kGold,
                               .sprite = UiSprites::kDisc});
    // The "0" is a placeholder that RefreshCoins replaces on opening. The view takes a list of
    // labels and writes the balance to each.
    view._coinText.push_back(Ref<UiText>(&UiFactory::Text(coinBox, {.name = "shop.coin",
                                                                    .position = {30.0f, 0.0f},
                                                                    .size = {190.0f, 90.0f},
                                                                    .text = "0",
                                                                    .fontSize = 58.0f,
                                                                    .color = T::kGold})));

    view._btHider = Ref<SceneObject>(&AddTab(
        card, "shop.tab.hider", -230.0f, "HIDERS", T::kHideColor, [shop] { shop->ClickButtonHider(); },
        view));
    view._btSeeker = Ref<SceneObject>(&AddTab(
        card, "shop.tab.seeker", 230.0f, "SEEKERS", T::kSeekColor, [shop] { shop->ClickButtonSeeker(); },
        view));

    // 20 larger than the picture, which leaves a border of 10 on each side.
    SceneObject& frame = UiFactory::Image(card, {.name = "ShopPreview",
                                                 .anchor = T::kTop,
                                                 .position = {0.0f, -290.0f},
                                                 .size = {kPreviewSize + 20.0f, kPreviewSize + 20.0f},
                                                 .color = T::kCardInset})
                             .sceneObject();
    UiRect& pictureRect =
        UiFactory::Rect(frame, {.name = "ShopPreviewPicture", .size = {kPreviewSize, kPreviewSize}});
    // The texture the camera draws into is shown directly, so the picture follows the turning
    // model with no copying step.
    pictureRect.sceneObject().AddComponent<UiRawImage>().texture = stage.picture;

    // The label is made from kPrice, the same constant UnlockCharacter checks and deducts, so the
    // two cannot drift apart. At 400 wide and centred on -210 and 210, this button and the ad
    // button leave 20 between them.
    view._btCash = Ref<SceneObject>(&UiFactory::Button(card,
                                                       {.id = "shop.buy",
                                                        .anchor = T::kTop,
                                                        .position = {-210.0f, kButtonsY},
                                                        .size = {400.0f, 130.0f},
                                                        .label = "BUY " + std::to_string(ShopView::kPrice),
                                                        .style = kBuyButton,
                                                        .onClick = [shop] { shop->UnlockCharacter(false); }},
                                                       view)
                                         .sceneObject());
    view._btVideo = Ref<SceneObject>(&UiFactory::Button(card,
                                                        {.id = "shop.video",
                                                         .anchor = T::kTop,
                                                         .position = {210.0f, kButtonsY},
                                                         .size = {400.0f, 130.0f},
                                                         .label = "FREE (AD)",
                                                         .style = T::kAdButton,
                                                         .onClick = [shop] { shop->UnlockCharacter(true); }},
                                                        view)
                                          .sceneObject());
    // Lies over the space of the buy and ad buttons. ShopView shows either that pair or one of the
    // two select widgets, so the overlap is not seen.
    view._btSelect = Ref<SceneObject>(&UiFactory::Button(card,
                                                         {.id = "shop.select",
                                                          .anchor = T::kTop,
                                                          .position = {0.0f, kButtonsY},
                                                          .size = {500.0f, 130.0f},
                                                          .label = "SELECT",
                                                          .style = T::kGoButton,
                                                          .onClick = [shop] { shop->OnSelect(); }},
                                                         view)
                                           .sceneObject());
    // An image rather than a button, as the skin in use has nothing left to press. It matches the
    // select button's place and size, so one seems to turn into the other.
    SceneObject& selected = UiFactory::Image(card, {.name = "ShopSelected",
                                                    .anchor = T::kTop,
                                                    .position = {0.0f, kButtonsY},
                                                    .size = {500.0f, 130.0f},
                                                    .color = T::kCardInset,
                                                    .raycastTarget = false})
                                .sceneObject();
    UiFactory::Text(selected, {.name = "ShopSelectedText",
                               .size = {500.0f, 130.0f},
                               .text = "SELECTED",
                               .fontSize = 58.0f,
                               .color = T::kGoColor,
                               .bold = true});
    view._btSelected = Ref<SceneObject>(&selected);

    // Behind the grids, so it rims the viewed cell.
    UiImage& highlight = UiFactory::Image(card, {.name = "ShopHighlight",
                                                 .anchor = T::kTop,
                                                 .position = {0.0f, kGridTop},
                                                 .size = {kCellSize + 24.0f, kCellSize + 24.0f},
                                                 .color = T::kGold,
                                                 .raycastTarget = false});
    // Centred on the cell it rims.
    highlight.rect()->pivot = Vec2(0.5f);
    // One highlight serves both grids. At 184 against a cell of 160 it shows a rim of 12 on each
    // side, which fits in the gap of 20 between columns.
    view._hightlight = Ref<UiRect>(highlight.rect());

    // The two grids occupy the same place on the card, and ShowTab keeps only one of them active.
    SceneObject& hiderGrid = UiFactory::Panel(card, "ShopHiderGrid").sceneObject();
    SceneObject& seekerGrid = UiFactory::Panel(card, "ShopSeekerGrid").sceneObject();
    view._objHider = Ref<SceneObject>(&hiderGrid);
    view._objSeeker = Ref<SceneObject>(&seekerGrid);
    for (size_t i = 0; i < skins.hiders.size(); ++i) {
        // Captured by value in the callback below, so each cell keeps its own id after the loop
        // has moved on.
        const auto id = static_cast<std::int32_t>(i);
        const Cell cell = AddCell(
            hiderGrid, "shop.hider." + std::to_string(i), id, skins.hiders[i],
            [shop, id] { shop->ClickHider(id); }, view);
        view._listAvatarHider.push_back(Ref<UiRect>(cell.rect));
        view._imageLockHider.push_back(Ref<SceneObject>(cell.lock));
        AddThumbnail(thumbnails, stage, i, *cell.thumb);
    }
    for (size_t i = 0; i < skins.seekers.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i);
        const Cell cell = AddCell(
            seekerGrid, "shop.seeker." + std::to_string(i), id, skins.seekers[i],
            [shop, id] { shop->ClickSeeker(id); }, view);
        view._listAvatarSeeker.push_back(Ref<UiRect>(cell.rect));
        view._imageLockSeeker.push_back(Ref<SceneObject>(cell.lock));
        // Seeker models follow the hiders in the photograph list: with 6 hiders, seeker 0 uses
        // entry 6.
        AddThumbnail(thumbnails, stage, skins.hiders.size() + i, *cell.thumb);
    }
    return shop;
}

}  // namespace peekaboo
