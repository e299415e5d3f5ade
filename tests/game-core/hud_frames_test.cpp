// The splash, HUD and death overlay drawn in a real window, one table row per
// frame, checked against the drawing calls that scripted mode records.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/hud.h"
#include "engine_script.h"
#include "raylib.h"

namespace {

struct Row {
    std::string what;
    std::function<void()> draw;
    std::function<void(const script::Frame&)> check;
};

Font font;
Texture2D logo1000x500, logo1004x509, die200x100;
const Texture2D noTexture = {};

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool HasCall(const script::Frame& f, const char* name, std::vector<float> args, Color color) {
    for (const script::Call* c : f.All(name)) {
        if (c->args.size() >= args.size() && std::equal(args.begin(), args.end(), c->args.begin()) &&
            Same(c->color, color))
            return true;
    }
    return false;
}

const Color WHITE_C = {255, 255, 255, 255};

void CheckHealthPanel(const script::Frame& f, int health, int fillW, Color fill) {
    CHECK(HasCall(f, "DrawLine", {630, 360, 650, 360}, WHITE_C));
    CHECK(HasCall(f, "DrawLine", {640, 350, 640, 370}, WHITE_C));
    CHECK(HasCall(f, "DrawRectangle", {1090, 658, 180, 52}, Color{0, 0, 0, 89}));
    CHECK(HasCall(f, "DrawRectangle", {1100, 680, float(fillW), 20}, fill));
    CHECK(HasCall(f, "DrawRectangleLines", {1100, 680, 160, 20}, WHITE_C));
    const script::Call* text = f.First("DrawTextEx");
    CHECK(text != nullptr);
    if (text == nullptr) return;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%d / 100", health);
    CHECK(text->text == expected);
    CHECK((text->args == std::vector<float>{1135, 682, 16, 2}));
    CHECK(Same(text->color, WHITE_C));
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    struct Health {
        int health, fillW;
        Color fill;
    };
    for (Health h : {Health{100, 160, GREEN},
                     {99, 158, GREEN},
                     {51, 81, GREEN},
                     {50, 80, ORANGE},
                     {26, 41, ORANGE},
                     {25, 40, RED},
                     {7, 11, RED},
                     {1, 1, RED},
                     {0, 0, RED}}) {
        rows.push_back({"health " + std::to_string(h.health),
                        [h] { DrawHud(font, 1280, 720, h.health, 0.0f); },
                        [h](const script::Frame& f) {
                            CheckHealthPanel(f, h.health, h.fillW, h.fill);
                            CHECK(f.Count("DrawRectangle") == 2);  // no cooldown bar
                        }});
    }

    struct Cooldown {
        float value;
        int fillX, fillW;
    };
    for (Cooldown c : {Cooldown{2.0f, 480, 320}, {1.0f, 480, 320}, {0.5f, 560, 160}, {0.002f, 640, 0}}) {
        rows.push_back(
            {"cooldown " + std::to_string(c.value), [c] { DrawHud(font, 1280, 720, 100, c.value); },
             [c](const script::Frame& f) {
                 CHECK(HasCall(f, "DrawRectangle", {480, 660, 320, 10}, Color{80, 80, 80, 89}));
                 CHECK(HasCall(f, "DrawRectangle", {float(c.fillX), 660, float(c.fillW), 10},
                               Color{102, 191, 255, 216}));
                 CHECK(HasCall(f, "DrawRectangleLines", {480, 660, 320, 10}, Color{255, 255, 255, 127}));
                 CheckHealthPanel(f, 100, 160, GREEN);
             }});
    }
    for (float idle : {0.0f, -0.01f}) {
        rows.push_back({"cooldown idle", [idle] { DrawHud(font, 1280, 720, 100, idle); },
                        [](const script::Frame& f) {
                            CHECK(f.Count("DrawRectangle") == 2);
                            CHECK(f.Count("DrawRectangleLines") == 1);
                        }});
    }

    struct Death {
        float timer;
        unsigned char alpha;
    };
    for (Death d : {Death{3.0f, 0}, {1.5f, 127}, {0.75f, 191}, {0.0f, 255}, {-0.5f, 255}, {4.0f, 0}}) {
        rows.push_back({"death text", [d] { DrawDeathOverlay(font, noTexture, 1280, 720, d.timer); },
                        [d](const script::Frame& f) {
                            CHECK(HasCall(f, "DrawRectangle", {0, 0, 1280, 720}, Color{0, 0, 0, d.alpha}));
                            CHECK(HasCall(f, "DrawTextEx", {580, 350, 24, 2}, Color{230, 41, 55, d.alpha}));
                            CHECK(f.WithText("DrawTextEx", "YOU DIED").size() == 1);
                            CHECK(!f.Has("DrawTexture"));
                        }});
        rows.push_back({"death picture", [d] { DrawDeathOverlay(font, die200x100, 1280, 720, d.timer); },
                        [d](const script::Frame& f) {
                            CHECK(HasCall(f, "DrawRectangle", {0, 0, 1280, 720}, Color{0, 0, 0, d.alpha}));
                            CHECK(HasCall(f, "DrawTexture", {float(die200x100.id), 200, 100, 540, 310},
                                          Color{255, 255, 255, d.alpha}));
                            CHECK(!f.Has("DrawTextEx"));
                        }});
    }

    struct Splash {
        float t;
        const Texture2D* logo;
        int w, h;
        int alpha;  // -1: only the white background
        float x, y, dw, dh;
    };
    for (Splash s : {Splash{0.0f, &logo1000x500, 1280, 720, 0, 540, 310, 200, 100},
                     {0.2f, &logo1000x500, 1280, 720, 127, 540, 310, 200, 100},
                     {0.4f, &logo1000x500, 1280, 720, 255, 540, 310, 200, 100},
                     {1.8f, &logo1000x500, 1280, 720, 255, 540, 310, 200, 100},
                     {2.1f, &logo1000x500, 1280, 720, 127, 540, 310, 200, 100},
                     {2.39f, &logo1000x500, 1280, 720, 4, 540, 310, 200, 100},
                     {2.4f, &logo1000x500, 1280, 720, -1, 0, 0, 0, 0},
                     {3.0f, &logo1000x500, 1280, 720, -1, 0, 0, 0, 0},
                     {1.0f, &logo1004x509, 1280, 720, 255, 540, 310, 200, 101},
                     {1.0f, &logo1000x500, 800, 450, 255, 300, 175, 200, 100},
                     {1.0f, &noTexture, 1280, 720, -1, 0, 0, 0, 0}}) {
        rows.push_back({"splash " + std::to_string(s.t), [s] { DrawSplash(s.t, *s.logo, s.w, s.h); },
                        [s](const script::Frame& f) {
                            const script::Call* clear = f.First("ClearBackground");
                            CHECK(clear != nullptr && Same(clear->color, WHITE_C));
                            if (s.alpha < 0) {
                                CHECK(!f.Has("DrawTexturePro"));
                                return;
                            }
                            const script::Call* c = f.First("DrawTexturePro");
                            CHECK(c != nullptr);
                            if (c == nullptr) return;
                            std::vector<float> expected = {float(s.logo->id),
                                                           float(s.logo->width),
                                                           float(s.logo->height),
                                                           0,
                                                           0,
                                                           float(s.logo->width),
                                                           float(s.logo->height),
                                                           s.x,
                                                           s.y,
                                                           s.dw,
                                                           s.dh,
                                                           0,
                                                           0,
                                                           0};
                            CHECK(c->args == expected);
                            CHECK(Same(c->color, Color{255, 255, 255, (unsigned char)s.alpha}));
                        }});
    }
    return rows;
}

Texture2D MakeTexture(int w, int h) {
    Image image = GenImageColor(w, h, RED);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

const std::vector<Row>& Table() {
    static const std::vector<Row> rows = Rows();
    return rows;
}

}  // namespace

SCENARIO("splash, HUD and death overlay drawing") {
    for (const Row& row : Table()) {
        script::Frame f = game.Step();
        std::printf("row: %s\n", row.what.c_str());
        row.check(f);
    }
    game.Step();
    CHECK(game.Ended());
}

int main() {
    InitWindow(1280, 720, "hud frames");
    font = LoadFont(TEST_FONT);
    logo1000x500 = MakeTexture(1000, 500);
    logo1004x509 = MakeTexture(1004, 509);
    die200x100 = MakeTexture(200, 100);
    for (const Row& row : Table()) {
        BeginDrawing();
        row.draw();
        EndDrawing();
    }
    UnloadTexture(logo1000x500);
    UnloadTexture(logo1004x509);
    UnloadTexture(die200x100);
    UnloadFont(font);
    CloseWindow();
    return 0;
}
