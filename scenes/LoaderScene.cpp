/*
 * Builds the screen shown while a world loads: a camera, one canvas whose panel fills the view and
 * holds the title and the waiting text, and an object carrying SceneLoader. The builder only
 * assembles these objects; it passes SceneLoader no target scene and no reference to the texts.
 */
#include "core/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"

namespace kampus::scenes {

void BuildLoaderScene(Engine& engine) {
    auto& cam = engine.CreateObject("Main Camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.clearColor = {0.07f, 0.09f, 0.14f, 1};
    camera.sky = false;  // the loading picture covers the screen
    auto& canvasObj = engine.CreateObject("Canvas");
    auto& canvas = MakeCanvas(canvasObj, "Loading");
    auto& panel = MakePanel(canvas.gameObject(), "Picture", Fill(), ui::Color::rgb(0x0f1726));
    MakeText(panel.gameObject(), "Title", Centered(0, -40, 800, 60), "<b>Kampus Virtual</b>", 40, ui::TextAlign::Center);
    MakeText(panel.gameObject(), "Loading", Centered(0, 40, 600, 40), "Memuat dunia...", 22, ui::TextAlign::Center);
    engine.CreateObject("SceneLoader").AddComponent<SceneLoader>();
}

}  // namespace kampus::scenes
