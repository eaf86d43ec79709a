/*
 * Creates a menu's objects once and keeps their starting positions as fixed places in the view.
 * Init has to run before Show, because it fills the item list and fetches the camera. Show works
 * out world positions afresh from the current camera, so a menu follows a camera that has moved,
 * while Hide only clears the active flags.
 */
#include "ButtonMenu.h"

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Mat4.h"
#include "Transform.h"

ButtonMenu* ControlsMenu = nullptr;
ButtonMenu* ExitMenu = nullptr;
ButtonMenu* SettingsMenu = nullptr;
ButtonMenu* EndMenu = nullptr;
bool ControlsMenuShown = false;
bool ExitMenuShown = false;
bool SettingsMenuShown = false;
bool EndMenuShown = false;

void ButtonMenu::Init(const std::vector<std::string>& names)
{
    objectManager = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    camera = GraphicsSystem::GetInstance()->camera.get();
    if (!objectManager) {
        return;
    }
    for (const std::string& name : names) {
        // An object of that name made by someone else is not ours to show or hide.
        if (objectManager->FindObject(name)) {
            continue;
        }
        GameObject* object = objectManager->CreateObject(name);
        Transform* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        if (!transform) {
            continue;
        }
        // The starting position is stored because Show overwrites the transform; reading it back
        // there would apply the camera a second time.
        items.push_back({object, transform, transform->position()});
    }
}

void ButtonMenu::Show()
{
    if (!camera) {
        return;
    }
    const Mat4 projection = camera->ProjectionMatrix();
    const Mat4 basis = Mat4::FromColumns(camera->right, camera->up, {0, 0, 1, 0}, camera->position);
    // Undoes the projection first, then applies the camera basis: clip x 0.5 in a view 800 wide is
    // 200 units right, so world x 300 for an unturned camera at x 100.
    const Mat4 place = Mat4Mul(basis, Mat4InverseAffine2D(projection));
    for (ButtonMenuItem& item : items) {
        // An object the scene change marked for removal is about to go.
        if (item.object->destroyed) {
            continue;
        }
        item.transform->SetPosition(Mat4MulVec4(place, item.placement));
        item.object->active = true;
    }
}

void ButtonMenu::Hide()
{
    for (ButtonMenuItem& item : items) {
        item.object->active = false;
    }
}
