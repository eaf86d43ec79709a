// Frame time of N sprites drawn through the engine against a bare GLFW/OpenGL
// loop that issues the same per-sprite uniforms and draw calls, and of the
// largest tilemaps the object reader accepts. Run under Xvfb with a 1920x1080
// screen; vsync is off for the measurement.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BareGL.h"
#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "Mat4.h"
#include "ObjectReader.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "Texture.h"
#include "Tilemap.h"
#include "Transform.h"

namespace {

constexpr float kScale = 20.0f;

// The same pseudo-random placement for both loops.
struct Placement {
    float x;
    float y;
    float rotation;
    int frame;
};

std::vector<Placement> Placements(int n)
{
    std::vector<Placement> out;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        out.push_back({next() * 1000.0f - 500.0f, next() * 660.0f - 330.0f, next() * 360.0f,
                       static_cast<int>(next() * 4.0f)});
    }
    // The order the engine's gameplay layer sorts them into (highest first),
    // so both loops draw the same sequence.
    std::sort(out.begin(), out.end(), [](const Placement& a, const Placement& b) { return a.y > b.y; });
    return out;
}

// One engine, one window, shared by every benchmark of the run.
struct Setup {
    GraphicsSystem* graphics = nullptr;
    bool ok = false;

    Setup()
    {
        const std::filesystem::path assets = std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets";
        std::error_code error;
        std::filesystem::current_path(assets, error);
        if (error) {
            return;
        }
        Engine::GetInstance()->Init();
        graphics = GraphicsSystem::GetInstance();
        if (!graphics->IsReady()) {
            return;
        }
        glfwSwapInterval(0);
        for (int i = 0; i < 50; ++i) {
            glfwWaitEventsTimeout(0.02);
            int w = 0;
            int h = 0;
            glfwGetFramebufferSize(graphics->window, &w, &h);
            if (w == 1920 && h == 1080) {
                break;
            }
        }
        int w = 0;
        int h = 0;
        glfwGetFramebufferSize(graphics->window, &w, &h);
        graphics->OnResize(w, h);
        glfwSwapBuffers(graphics->window);
        std::printf("framebuffer %dx%d\n", w, h);
        ok = true;
    }
};

Setup& GetSetup()
{
    static Setup setup;
    return setup;
}

// 2x2 sheet of 4x4-pixel cells.
std::vector<unsigned char> SheetPixels()
{
    std::vector<unsigned char> pixels(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int cell = (y / 4) * 2 + x / 4;
            unsigned char* p = &pixels[static_cast<std::size_t>((y * 8 + x) * 4)];
            p[0] = cell == 0 || cell == 3 ? 255 : 0;
            p[1] = cell == 1 || cell == 3 ? 255 : 0;
            p[2] = cell == 2 || cell == 3 ? 255 : 0;
            p[3] = 255;
        }
    }
    return pixels;
}

void BM_EngineSprites(benchmark::State& state)
{
    Setup& setup = GetSetup();
    if (!setup.ok) {
        state.SkipWithError("no window");
        return;
    }
    GraphicsSystem* graphics = setup.graphics;
    // The sheet as the object reader makes it: a file loaded by LoadTexture.
    const auto pixels = SheetPixels();
    SpriteSource* source = SpriteSource::Make();
    source->rows = 2;
    source->cols = 2;
    source->texture = LoadTexture("TC_Cursor_032_MagicWand.png");
    glBindTexture(GL_TEXTURE_2D, source->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    std::vector<std::unique_ptr<GameObject>> objects;
    for (const Placement& p : Placements(static_cast<int>(state.range(0)))) {
        auto object = std::make_unique<GameObject>("sprite");
        auto transform = std::make_unique<Transform>();
        transform->SetPosition({p.x, p.y, 0.0f, 1.0f});
        transform->scale = {kScale, kScale, 0.0f, 0.0f};
        transform->pivot = {0.0f, 0.0f, 0.0f, 1.0f};
        transform->rotation = p.rotation;
        object->AddComponent(std::move(transform));
        auto sprite = std::make_unique<Sprite>();
        sprite->source = source;
        sprite->frame = p.frame;
        object->AddComponent(std::move(sprite));
        object->layer = 1;
        graphics->layers[1].objects.push_back(object.get());
        objects.push_back(std::move(object));
    }
    for (auto _ : state) {
        graphics->Draw();
        glFinish();
    }
    graphics->layers[1].objects.clear();
    state.counters["sprites"] = static_cast<double>(state.range(0));
}

void BM_BareSprites(benchmark::State& state)
{
    Setup& setup = GetSetup();
    if (!setup.ok) {
        state.SkipWithError("no window");
        return;
    }
    GLFWwindow* window = setup.graphics->window;
    const GLuint plain = BuildProgram("PixelShader.txt");
    const GLuint textured = BuildProgram("PixelShaderTex.txt");
    const BareQuad quad;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto pixels = SheetPixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    const std::vector<Placement> placements = Placements(static_cast<int>(state.range(0)));
    const float projection[16] = {2.0f / 1080.0f, 0, 0, 0, 0, 2.0f / 720.0f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (auto _ : state) {
        glClearColor(0.1f, 0.1f, 0.21568628f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const GLuint p : {plain, textured}) {
            glUseProgram(p);
            glUniformMatrix4fv(glGetUniformLocation(p, "projection"), 1, GL_FALSE, projection);
            glUniformMatrix4fv(glGetUniformLocation(p, "view"), 1, GL_FALSE, view);
        }
        for (const Placement& s : placements) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glUseProgram(textured);
            glUniform2f(glGetUniformLocation(textured, "sheetSize"), 2.0f, 2.0f);
            glUniform2f(glGetUniformLocation(textured, "sheetLocation"), static_cast<float>(s.frame % 2) * 0.5f,
                        static_cast<float>(s.frame / 2) * 0.5f);
            glBindVertexArray(quad.vao);
            const float a = s.rotation * 0.017453292f;
            const float c = std::cos(a) * kScale;
            const float n = std::sin(a) * kScale;
            const float world[16] = {c, n, 0, 0, -n, c, 0, 0, 0, 0, 1, 0, s.x, s.y, 0, 1};
            glUniform1i(glGetUniformLocation(textured, "ui_element"), 0);
            glUniform1f(glGetUniformLocation(textured, "OPACITY"), 1.0f);
            glUniformMatrix4fv(glGetUniformLocation(textured, "world"), 1, GL_FALSE, world);
            glUniform1f(glGetUniformLocation(textured, "fade"), 1.0f);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            glBindVertexArray(0);
            glBindTexture(GL_TEXTURE_2D, 0);
            glUseProgram(0);
        }
        glfwPollEvents();
        glfwSwapBuffers(window);
        glFinish();
    }
    glDeleteTextures(1, &texture);
    glDeleteProgram(plain);
    glDeleteProgram(textured);
    state.counters["sprites"] = static_cast<double>(state.range(0));
}

// A tilemap object file: tile (0, 0) at (x, y), every cell set.
std::string TilemapFile(int width, int height, float x, float y, float scaleX, float scaleY, float rotation)
{
    std::string data;
    for (int i = 0; i < height; ++i) {
        data += i ? ",[" : "[";
        for (int j = 0; j < width; ++j) {
            data += (j ? "," : "") + std::to_string((i + j) % 4);
        }
        data += "]";
    }
    return R"({"Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "scale-x": )" +
           std::to_string(scaleX) + R"(, "scale-y": )" + std::to_string(scaleY) + R"(, "rotation": )" +
           std::to_string(rotation) + R"(}, "Tilemap": {"SpriteSource": {"FileName": "TC_Cursor_032_MagicWand.png",
           "MaxCol": 2, "MaxRow": 2}, "Width": )" + std::to_string(width) + R"(, "Height": )" +
           std::to_string(height) + R"(, "Data": [)" + data + "]}}";
}

// Draws the tilemap object read from `file` on the background layer, frame
// after frame; an error when the reader refused the grid.
void DrawTilemapFrames(benchmark::State& state, const std::string& file, bool cull = true)
{
    Setup& setup = GetSetup();
    if (!setup.ok) {
        state.SkipWithError("no window");
        return;
    }
    GraphicsSystem* graphics = setup.graphics;
    rapidjson::Document document;
    document.Parse(file.c_str());
    GameObject object("tiles");
    ReadObject(document, object);
    auto* tilemap = object.GetComponent<Tilemap>(ComponentType::Tilemap);
    if (!tilemap || tilemap->data.empty() || !tilemap->source) {
        state.SkipWithError("tilemap refused");
        return;
    }
    const auto pixels = SheetPixels();
    glBindTexture(GL_TEXTURE_2D, tilemap->source->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    graphics->cullHiddenTiles = cull;
    graphics->layers[0].objects.push_back(&object);
    for (auto _ : state) {
        graphics->Draw();
        glFinish();
    }
    graphics->layers[0].objects.clear();
    graphics->cullHiddenTiles = true;
    state.counters["tiles"] = static_cast<double>(tilemap->width) * tilemap->height;
}

// The frame without any object: what every other figure includes.
void BM_EmptyFrame(benchmark::State& state)
{
    Setup& setup = GetSetup();
    if (!setup.ok) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        setup.graphics->Draw();
        glFinish();
    }
}

// The worst grid the caps let through: as many cells as the cell cap allows,
// scaled down so that every tile is in view and none can be skipped.
void BM_WorstTilemapAllInView(benchmark::State& state)
{
    const auto width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(Tilemap::kMaxCells / width);
    const float step = 0.95f * std::min(GraphicsSystem::kViewWidth / static_cast<float>(width),
                                        GraphicsSystem::kViewHeight / static_cast<float>(height));
    const float scale = step / 1.5f;
    DrawTilemapFrames(state,
                      TilemapFile(width, height, -0.5f * step * static_cast<float>(width - 1),
                                  0.5f * step * static_cast<float>(height - 1), scale, scale, 0.0f));
}

// The biggest level-style map (9 rows, 13 columns per area, 20 areas and the
// shop) at a scale where its rows fill the view's height: most columns lie
// outside the view, with and without skipping them.
void BM_LevelTilemap(benchmark::State& state)
{
    const int width = 13 * 21 + 1;
    const float step = GraphicsSystem::kViewHeight / 9.0f;
    const float scale = step / 1.5f;
    DrawTilemapFrames(state,
                      TilemapFile(width, 9, -0.5f * (GraphicsSystem::kViewWidth - step),
                                  0.5f * (GraphicsSystem::kViewHeight - step), scale, scale, 0.0f),
                      state.range(0) != 0);
}

// Fill rather than draw calls: one row at the side cap, its tiles turned a
// quarter and stretched so that every one of them covers the whole view.
void BM_OverlappingTilemapRow(benchmark::State& state)
{
    const int width = Tilemap::kMaxSide;
    const float scaleX = 500.0f;  // 750 units high once turned: the view's full height
    const float reach = 1.5f * scaleX * static_cast<float>(width) + GraphicsSystem::kViewWidth;
    DrawTilemapFrames(state, TilemapFile(width, 1, -0.5f * 1.5f * scaleX * static_cast<float>(width - 1), 0.0f,
                                         scaleX, reach / 1.5f, 90.0f));
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WorstTilemapAllInView)
    ->Arg(Tilemap::kMaxSide)
    ->Arg(128)
    ->Arg(static_cast<int>(Tilemap::kMaxCells / Tilemap::kMaxSide))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_LevelTilemap)->ArgName("cull")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OverlappingTilemapRow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Interleaved, so that a change in machine load shows in both columns.
BENCHMARK(BM_BareSprites)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineSprites)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSprites)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineSprites)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSprites)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineSprites)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
