// The menus' art in a real frame: the shipped scene files' objects and the
// pause menus made from their files, drawn by the real engine under its
// camera. Checks what a player would see go wrong: a picture missing, turned
// or covered, a label lost on its plate, the end screen hiding the pause
// menu. With HEXFORGE_SCREENSHOT set to a path prefix every frame is also
// written as <prefix>_<shot>.png to look at.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ButtonMenu.h"
#include "Camera.h"
#include "EngineTestEnvironment.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ImageFile.h"
#include "PauseMenu.h"
#include "RecordedGame.h"
#include "ShippedGame.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"

namespace {

const std::vector<std::string> kPauseNames = {"PauseScreen", "resumebutton", "quitbutton", "settingsbutton",
                                              "controlsbutton"};
const std::vector<std::string> kControlsNames = {"ControlsScreen", "controlsbackbutton"};
const std::vector<std::string> kExitNames = {"ExitScreen", "exitconfirmbutton", "exitbackbutton"};
const std::vector<std::string> kSettingsNames = {"SettingScreen", "settingsmutebutton", "settingswindowbutton",
                                                 "settingsbackbutton"};
const std::vector<std::string> kEndNames = {"blackfade", "winscreen", "restartcontinuebutton"};

double Luminance(int r, int g, int b)
{
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

// A rectangle in world units: centre and half-sizes.
struct WorldRect {
    float x = 0.0f;
    float y = 0.0f;
    float halfW = 0.0f;
    float halfH = 0.0f;

    bool Contains(float px, float py) const { return std::abs(px - x) <= halfW && std::abs(py - y) <= halfH; }
};

// The quad an object draws: 1.5 |scale| wide and high about its position.
WorldRect QuadOf(const GameObject& object)
{
    const auto* transform = object.GetComponent<Transform>(ComponentType::Transform);
    const Vec4 at = transform->position();
    return {at.x, at.y, 0.75f * std::abs(transform->scale.x), 0.75f * std::abs(transform->scale.y)};
}

// Frame pixels by world point under the camera the frame was drawn with.
class FrameView {
public:
    FrameView(FramePixels pixels, const Camera& camera) : frame(std::move(pixels)), view(camera) {}

    // The pixel at a world point, or false outside the frame.
    bool At(float wx, float wy, int& r, int& g, int& b) const
    {
        const double px = ((wx - view.position.x) / view.width + 0.5) * frame.width;
        const double py = ((wy - view.position.y) / view.height + 0.5) * frame.height;  // rows bottom-up
        const int x = static_cast<int>(px);
        const int y = static_cast<int>(py);
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
            return false;
        }
        frame.Pixel(x, y, r, g, b);
        return true;
    }

    double LuminanceAt(float wx, float wy) const
    {
        int r = 0;
        int g = 0;
        int b = 0;
        return At(wx, wy, r, g, b) ? Luminance(r, g, b) : -1.0;
    }

    // The brightest and the median luminance inside the middle of a quad:
    // a label is the bright few, its plate the many.
    void LabelAndPlate(const WorldRect& quad, double& label, double& plate) const
    {
        std::vector<double> values;
        for (int i = 0; i < 48; ++i) {
            for (int j = 0; j < 12; ++j) {
                const float wx = quad.x + quad.halfW * (-0.6f + 1.2f * static_cast<float>(i) / 47.0f);
                const float wy = quad.y + quad.halfH * (-0.5f + 1.0f * static_cast<float>(j) / 11.0f);
                if (const double l = LuminanceAt(wx, wy); l >= 0.0) {
                    values.push_back(l);
                }
            }
        }
        ASSERT_FALSE(values.empty());
        std::sort(values.begin(), values.end());
        label = values.back();
        plate = values[values.size() / 2];
    }

    // Mean difference per channel between the frame and a full-view picture
    // over a grid of points, leaving out the given rectangles, and with
    // `within` only the points inside it.
    double DifferenceFromPicture(const std::string& image, const std::vector<WorldRect>& skip,
                                 const WorldRect* within = nullptr) const
    {
        const std::optional<ImageFile::Image> picture = ImageFile::ReadPng(image);
        if (!picture) {
            return 255.0;
        }
        double total = 0.0;
        int samples = 0;
        for (int i = 0; i < 24; ++i) {
            for (int j = 0; j < 16; ++j) {
                const double u = (i + 0.5) / 24.0;
                const double v = (j + 0.5) / 16.0;  // from the top
                const auto wx = static_cast<float>(view.position.x + (u - 0.5) * view.width);
                const auto wy = static_cast<float>(view.position.y + (0.5 - v) * view.height);
                if (std::any_of(skip.begin(), skip.end(), [&](const WorldRect& r) { return r.Contains(wx, wy); }) ||
                    (within && !within->Contains(wx, wy))) {
                    continue;
                }
                int r = 0;
                int g = 0;
                int b = 0;
                if (!At(wx, wy, r, g, b)) {
                    continue;
                }
                const auto px = static_cast<std::size_t>(u * picture->width);
                const auto py = static_cast<std::size_t>(v * picture->height);
                const unsigned char* p = picture->pixels.get() + 4 * (py * static_cast<std::size_t>(picture->width) + px);
                total += (std::abs(r - p[0]) + std::abs(g - p[1]) + std::abs(b - p[2])) / 3.0;
                ++samples;
            }
        }
        return samples > 0 ? total / samples : 255.0;
    }

    const FramePixels& Pixels() const { return frame; }

private:
    FramePixels frame;
    Camera view;
};

class MenuArtWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display";
        }
        CopyShippedGame(tree);
        game = std::make_unique<RecordedGame>();
        ASSERT_TRUE(game->Started());
        // The frames here are drawn outside the loop: let the window's size
        // reach the viewport as the loop's event pump would.
        GraphicsSystem* graphics = game->graphics;
        EXPECT_TRUE(PumpUntil([graphics] {
            int width = 0;
            int height = 0;
            glfwGetFramebufferSize(graphics->window, &width, &height);
            return width > 0 && graphics->FramebufferWidth() == width;
        }));
        PumpEventsFor(0.1);
        // The software driver takes a new window size at a buffer swap.
        for (int i = 0; i < 2; ++i) {
            graphics->DrawFrame();
            glfwSwapBuffers(graphics->window);
        }
        graphics->fade = 1.0f;
        // In the pause menu's order, which is the PAUSE layer's drawing order.
        controlsMenu = &Menu(ControlsMenu, kControlsNames);
        exitMenu = &Menu(ExitMenu, kExitNames);
        settingsMenu = &Menu(SettingsMenu, kSettingsNames);
        endMenu = &Menu(EndMenu, kEndNames);
        pauseMenu = &Menu(PauseMenu::GetInstance(), kPauseNames);
        for (ButtonMenu* menu : {pauseMenu, controlsMenu, exitMenu, settingsMenu, endMenu}) {
            menu->Hide();
        }
    }

    void TearDown() override
    {
        if (game) {
            const RecordedGame::Result result = game->Finish();
            EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;
            // The failures' messages went to the captured output with the game's.
            if (HasFailure()) {
                std::cout << result.output << '\n';
            }
        }
    }

    // The pause menu's own menu or a sub-menu: the one the pause menu made
    // when it did, else one made here from the same files.
    ButtonMenu& Menu(ButtonMenu* made, const std::vector<std::string>& names)
    {
        if (made && !made->items.empty()) {
            return *made;
        }
        ownMenus.push_back(std::make_unique<ButtonMenu>());
        ownMenus.back()->Init(names);
        EXPECT_EQ(ownMenus.back()->items.size(), names.size());
        return *ownMenus.back();
    }

    // Replaces the shown scene objects with the scene file's, under a camera at (x, y).
    void ShowScene(const std::string& scene, float x, float y)
    {
        for (GameObject* object : sceneObjects) {
            object->destroyed = true;
        }
        sceneObjects.clear();
        Camera& camera = *game->graphics->camera;
        camera.position = {x, y, 0, 1};
        for (const std::string& name : ReadNameList("../data/" + scene + ".json")) {
            GameObject* object = game->objects->CreateObject(name);
            ASSERT_NE(object, nullptr) << name;
            sceneObjects.push_back(object);
        }
    }

    GameObject* Live(const std::string& name) const { return game->objects->FindObject(name); }

    void SetAlpha(const std::string& name, float alpha) const
    {
        GameObject* object = Live(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Sprite>(ComponentType::Sprite)->alpha = alpha;
    }

    FrameView Shoot(const std::string& shot) const
    {
        FrameView view(ReadFrame(*game->graphics), *game->graphics->camera);
        if (const char* prefix = std::getenv("HEXFORGE_SCREENSHOT"); prefix && *prefix) {
            WriteScreenshot(view.Pixels(), std::string(prefix) + "_" + shot + ".png");
        }
        return view;
    }

    // The quads of the live objects with these names.
    std::vector<WorldRect> Quads(const std::vector<std::string>& names) const
    {
        std::vector<WorldRect> quads;
        for (const std::string& name : names) {
            if (GameObject* object = Live(name)) {
                quads.push_back(QuadOf(*object));
            }
        }
        return quads;
    }

    // Every button's label stands out of its plate, by at least `contrast`
    // in luminance, and is at least `bright`.
    void ExpectReadableLabels(const FrameView& view, const std::vector<std::string>& buttons, double bright,
                              double contrast) const
    {
        for (const std::string& name : buttons) {
            SCOPED_TRACE(name);
            GameObject* object = Live(name);
            ASSERT_NE(object, nullptr);
            double label = 0.0;
            double plate = 0.0;
            view.LabelAndPlate(QuadOf(*object), label, plate);
            EXPECT_GE(label, bright);
            EXPECT_GE(label - plate, contrast) << "label " << label << ", plate " << plate;
        }
    }

    // Each full-view picture under its buttons, one scene at a time.
    void ScenePictures();
    // The sub-menus over the main menu, and the end screen with the pause
    // menu and a sub-menu over it in a level's view.
    void PauseMenus();

    TempGameTree tree;
    std::unique_ptr<RecordedGame> game;
    std::vector<std::unique_ptr<ButtonMenu>> ownMenus;
    ButtonMenu* pauseMenu = nullptr;
    ButtonMenu* controlsMenu = nullptr;
    ButtonMenu* exitMenu = nullptr;
    ButtonMenu* settingsMenu = nullptr;
    ButtonMenu* endMenu = nullptr;
    std::vector<GameObject*> sceneObjects;
};

// One engine start for both parts: the pause menu makes its sub-menus once
// per run of the program.
TEST_F(MenuArtWindow, MenuScenesAndPauseMenusShowTheirArt)
{
    ScenePictures();
    PauseMenus();
}

void MenuArtWindow::ScenePictures()
{
    struct Shot {
        const char* scene;
        float cameraX;
        float cameraY;
        const char* image;  // the full-view picture
        std::vector<std::string> buttons;
    };
    const Shot shots[] = {
        {"Scene_Menu", 0, 0, "./ui/menus/MenuBackground.png",
         {"menu_playbutton", "menu_settingsbutton", "menu_helpbutton", "menu_creditsbutton", "menu_quitbutton"}},
        {"Scene_Controls", 0, 0, "./ui/menus/HelpScreen.png", {"help_backbutton", "help_rangebutton"}},
        {"Scene_GameOver", 352, -380, "./ui/menus/GameOver.png", {"gameover_backbutton"}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.scene);
        ShowScene(shot.scene, shot.cameraX, shot.cameraY);
        const FrameView view = Shoot(shot.scene);
        // The picture fills the view the right way up, under the buttons only.
        EXPECT_LT(view.DifferenceFromPicture(shot.image, Quads(shot.buttons)), 12.0);
        ExpectReadableLabels(view, shot.buttons, 180.0, 90.0);
    }

    // The credits show one page at a time, as the scene sets their opacity.
    ShowScene("Scene_Credits", 0, 0);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        for (int other = 1; other <= 4; ++other) {
            SetAlpha("credits" + std::to_string(other), other == page ? 1.0f : 0.0f);
        }
        const FrameView view = Shoot("Scene_Credits" + std::to_string(page));
        const std::vector<std::string> buttons = {"credits_backbutton", "credits_nextbutton"};
        EXPECT_LT(view.DifferenceFromPicture("./ui/menus/Credits" + std::to_string(page) + ".png", Quads(buttons)), 12.0);
        ExpectReadableLabels(view, buttons, 180.0, 90.0);
    }
}

void MenuArtWindow::PauseMenus()
{
    // From the main menu, each sub-menu over the menu's own buttons.
    ShowScene("Scene_Menu", 0, 0);
    const auto buttonsOf = [](const std::vector<std::string>& names) {
        return std::vector<std::string>(names.begin() + 1, names.end());
    };
    const struct {
        const char* shot;
        ButtonMenu* menu;
        const std::vector<std::string>* names;
    } subMenus[] = {
        {"controls", controlsMenu, &kControlsNames},
        {"exit", exitMenu, &kExitNames},
        {"settings", settingsMenu, &kSettingsNames},
    };
    for (const auto& sub : subMenus) {
        SCOPED_TRACE(sub.shot);
        ButtonMenu& menu = *sub.menu;
        menu.Show();
        const FrameView view = Shoot(std::string("menu_") + sub.shot);
        ExpectReadableLabels(view, buttonsOf(*sub.names), 180.0, 90.0);
        // The panel covers the backdrop; outside it the backdrop shows.
        const WorldRect panel = QuadOf(*Live(sub.names->front()));
        EXPECT_GT(view.DifferenceFromPicture("./ui/menus/MenuBackground.png", {}, &panel), 20.0);
        EXPECT_LT(view.DifferenceFromPicture("./ui/menus/MenuBackground.png", {panel}), 12.0);
        menu.Hide();
    }

    // The end screen in a level's view: the overlay dims the scene, the
    // pause menu (Escape on the end screen) shows over both, undimmed.
    ShowScene("Scene_GameOver", 352, -380);
    const FrameView bare = Shoot("gameover_bare");
    ButtonMenu& end = *endMenu;
    end.Show();
    SetAlpha("blackfade", 1.0f);
    SetAlpha("winscreen", 1.0f);
    const FrameView ended = Shoot("end");
    // The picture's moon, left of every menu.
    const float moonX = 352.0f - 240.0f;
    const float moonY = -380.0f - 110.0f;
    EXPECT_GT(bare.LuminanceAt(moonX, moonY), 200.0);
    EXPECT_LT(ended.LuminanceAt(moonX, moonY), 0.75 * bare.LuminanceAt(moonX, moonY));
    ExpectReadableLabels(ended, {"restartcontinuebutton"}, 180.0, 90.0);
    const WorldRect banner = QuadOf(*Live("winscreen"));
    // The word stands centred right of the picture's little window (pixel
    // 373 of 640), where the T's stem is.
    const float wordX = banner.x + banner.halfW * (373.0f - 320.0f) / 320.0f;
    EXPECT_GT(ended.LuminanceAt(wordX, banner.y + banner.halfH * 0.3f), 150.0) << "the win picture's word";

    ButtonMenu& pause = *pauseMenu;
    pause.Show();
    const FrameView paused = Shoot("pause_over_end");
    ExpectReadableLabels(paused, buttonsOf(kPauseNames), 180.0, 90.0);
    ExpectReadableLabels(paused, {"restartcontinuebutton"}, 180.0, 90.0);

    // A sub-menu opened from there draws beneath the overlay, still readable.
    pause.Hide();
    ButtonMenu& settings = *settingsMenu;
    settings.Show();
    const FrameView dimmed = Shoot("settings_under_end");
    ExpectReadableLabels(dimmed, buttonsOf(kSettingsNames), 80.0, 40.0);
    settings.Hide();
    end.Hide();
}

}  // namespace
