/*
 * Assembles the pictures that hang in the world from simple meshes and connects each to its
 * component. The prefabs follow the same path: a root is placed and turned, the frame, picture and
 * label are added in its local space, a collider and a clickable go on the root, and the
 * clickable's interaction event is subscribed to the component's open method. The student-work and
 * gallery prefabs also copy widget pointers from an existing window into their component, so that
 * window has to be built first and stay alive while they use it.
 */
#include "scenes/prefabs/PictureFramePrefabs.h"

#include "platform/physics/BoxCollider.h"
#include "player/UIClickable3D.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"

namespace kampus::scenes {
namespace {

const RGBA kFrameWood{0.36f, 0.24f, 0.14f, 1};
const RGBA kLabelBoard{0.93f, 0.9f, 0.82f, 1};
const RGBA kLabelInk{0.12f, 0.1f, 0.08f, 1};

// w and h are the size of the picture itself. frameBorder adds 0.12 to both, so the landscape
// entry of 1.6 by 1.05 gets a frame of 1.72 by 1.17.
struct ShapeSize {
    const char* name;
    float w, h;
    MeshShape border;
};
// In ImageOrientation order: landscape, portrait, square, round.
constexpr ShapeSize kShapes[] = {{"Landscape", 1.6f, 1.05f, MeshShape::Box},
                                 {"Portrait", 0.9f, 1.3f, MeshShape::Box},
                                 {"Rect", 1.15f, 1.15f, MeshShape::Box},
                                 {"Circle", 1.15f, 1.15f, MeshShape::Cylinder}};

// The root alone carries the world position and yaw. The parts are laid out around its origin
// facing +z, so turning the root turns them together.
GameObject& placed(Engine& engine, const std::string& name, Vec3 position, float yawDeg) {
    GameObject& root = engine.CreateObject(name);
    root.localPosition = position;
    root.localRotation = Quat::euler(0, yawDeg, 0);
    return root;
}

// The picture quad, a hair in front of its frame and facing +z (a quad faces -z).
GameObject& pictureSurface(GameObject& parent, float w, float h) {
    // A box frame is 0.06 deep and centred on zero, so its front lies at 0.03. At 0.035 the quad
    // clears it by 0.005, which keeps the two surfaces from flickering through each other.
    GameObject& face = MakeShape(parent, "Picture", MeshShape::Quad, {0, 0, 0.035f}, {w, h, 1}, {1, 1, 1, 1});
    face.localRotation = Quat::euler(0, 180, 0);
    face.GetComponent<MeshRenderer>()->castShadows = false;
    return face;
}

GameObject& frameBorder(GameObject& parent, MeshShape shape, float w, float h) {
    GameObject& border = MakeShape(parent, "Frame", shape, {0, 0, 0}, {w + 0.12f, h + 0.12f, 0.06f}, kFrameWood);
    // A cylinder stands along y; a round frame lies on its side, facing +z.
    if (shape == MeshShape::Cylinder) {
        // The cylinder's thickness is its y scale, so the depth moves from z to y: a round picture
        // of 1.15 gets the scale 1.27, 0.06, 1.27. The turn about x then brings that thin axis
        // onto z.
        border.localRotation = Quat::euler(90, 0, 0);
        border.localScale = {w + 0.12f, 0.06f, h + 0.12f};
    }
    return border;
}

// The text belongs to the quad's own renderer, which is returned so the caller can set it or keep
// the pointer. The quad has the board's colour, so a line still looks like a label where no
// separate board is built behind it, as on the student-work and gallery frames.
MeshRenderer& labelText(GameObject& label, const std::string& name, float y, float h) {
    GameObject& text = MakeShape(label, name, MeshShape::Quad, {0, y, 0.03f}, {1.1f, h, 1}, kLabelBoard);
    text.localRotation = Quat::euler(0, 180, 0);
    auto& m = *text.GetComponent<MeshRenderer>();
    m.textColor = kLabelInk;
    m.castShadows = false;
    return m;
}

// The collider gives the look-at ray something to hit. It is centred on the root and sized for the
// frame, not the label below: a student-work frame of 0.92 by 1.12 passes 0.95 by 1.15.
UIClickable3D& usable(GameObject& root, Vec3 size) {
    auto& box = root.AddComponent<BoxCollider>();
    box.size = size;
    box.isStatic = true;
    return root.AddComponent<UIClickable3D>();
}

}  // namespace

PhotoFrameObject& PhotoFramePrefab(Engine& engine, const std::string& name, const imageInfo& detail, Vec3 position,
                                   float yawDeg) {
    GameObject& root = placed(engine, name, position, yawDeg);
    auto& frame = root.AddComponent<PhotoFrameObject>();
    frame.imageDetail = detail;
    // The four shapes are built at the same place and none is hidden here, so choosing the one to
    // show is left to the PhotoFrameObject.
    for (const ShapeSize& s : kShapes) {
        GameObject& shape = root.AddChild(s.name);
        pictureSurface(shape, s.w, s.h);
        frameBorder(shape, s.border, s.w, s.h);
    }
    GameObject& label = root.AddChild("Label");
    label.localPosition = {0, -0.95f, 0};
    MakeShape(label, "Board", MeshShape::Box, {0, 0, 0}, {1.2f, 0.36f, 0.03f}, kLabelBoard).GetComponent<MeshRenderer>()->castShadows = false;
    frame.titleText = &labelText(label, "TitleText", 0.07f, 0.16f);
    frame.creatorText = &labelText(label, "CreatorText", -0.1f, 0.12f);
    // One box serves whichever shape is shown, so its size follows the extremes: the landscape
    // frame is 1.72 wide and the portrait frame 1.42 high.
    auto& click = usable(root, {1.7f, 1.45f, 0.12f});
    click._OnInteract.Subscribe([&frame] { frame.OpenFrameDetailPanel(); }, frame.lifetime());
    return frame;
}

OgohFrameHelper& OgohFramePrefab(Engine& engine, const std::string& name, const std::string& nama,
                                 const std::string& nim, const std::string& picture, Vec3 position, float yawDeg,
                                 const PictureWindowView& window) {
    GameObject& root = placed(engine, name, position, yawDeg);
    auto& ogoh = root.AddComponent<OgohFrameHelper>();
    ogoh.Nama = nama;
    ogoh.Nim = nim;
    frameBorder(root, MeshShape::Box, 0.8f, 1.0f);
    ogoh.Mrenderer = pictureSurface(root, 0.8f, 1.0f).GetComponent<MeshRenderer>();
    ogoh.Mrenderer->texture = picture;
    GameObject& label = root.AddChild("Label");
    label.localPosition = {0, -0.75f, 0};
    ogoh.textDetail = &labelText(label, "TextDetail", 0, 0.22f);
    // The pointers are copied into the component, so the view struct needn't outlive this call,
    // though its widgets must.
    ogoh.PanelGalery = window.window;
    ogoh.imgPanelDisplay = window.picture;
    ogoh.txtTitle = window.title;
    ogoh.clickable3D = &usable(root, {0.95f, 1.15f, 0.12f});
    ogoh.clickable3D->_OnInteract.Subscribe([&ogoh] { ogoh.Open(); }, ogoh.lifetime());
    // The hall's student works share one window: whichever frame finds it open closes it, once.
    window.close->onClick.Subscribe([&ogoh] {
        if (ogoh.PanelGalery && ogoh.PanelGalery->activeSelf()) ogoh.Close();
    }, ogoh.lifetime());
    return ogoh;
}

GaleryHelper& GaleryBoardPrefab(Engine& engine, const std::string& name, std::vector<std::string> pictures,
                                Vec3 position, float yawDeg, const PictureWindowView& window) {
    GameObject& root = placed(engine, name, position, yawDeg);
    auto& galery = root.AddComponent<GaleryHelper>();
    frameBorder(root, MeshShape::Box, 1.8f, 1.2f);
    // An empty list gives a bare frame without a picture quad. The first picture has to be read
    // here, before the list is moved into the component below.
    if (!pictures.empty()) pictureSurface(root, 1.8f, 1.2f).GetComponent<MeshRenderer>()->texture = pictures.front();
    GameObject& label = root.AddChild("Label");
    label.localPosition = {0, -0.85f, 0};
    labelText(label, "Title", 0, 0.22f).text = "Galeri";
    galery.foto = std::move(pictures);
    galery.window = window.window;
    galery.imgLocation = window.picture;
    galery.text_index = window.index;
    auto& click = usable(root, {1.95f, 1.35f, 0.12f});
    click.InteractToolip = kGaleryTooltip;
    click._OnInteract.Subscribe([&galery] { galery.Open(); }, galery.lifetime());
    // A window built without paging has null buttons here, and they are skipped; the close button
    // is dereferenced untested and must exist. Nothing here checks which board opened the window,
    // so each board needs a window of its own.
    if (window.next) OnClick(*window.next, galery, &GaleryHelper::Next);
    if (window.previous) OnClick(*window.previous, galery, &GaleryHelper::Previous);
    OnClick(*window.close, galery, &GaleryHelper::Close);
    return galery;
}

}  // namespace kampus::scenes
