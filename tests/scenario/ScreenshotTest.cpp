// Runs the real binary in a window and checks the picture against where the scene says things are.
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "Scenario.h"
#include "TempFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace fs = std::filesystem;

namespace {
// Pixels are stored row by row, four bytes each. At() does no bounds check, so callers must keep x
// below w and y below h. With w = 540, pixel (10, 2) starts at byte (2 * 540 + 10) * 4 = 4360. The
// stored alpha is ignored and 1 is returned.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    eng::Color At(int x, int y) const {
        const unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

Image Load(const fs::path& file) {
    Image img;
    int n = 0;
    // The final 4 forces four channels whatever the file holds, which the stride in At() relies
    // on. If the file is missing, w and h stay 0 and the size assertions in the test stop it
    // before any pixel is read.
    unsigned char* data = stbi_load(file.c_str(), &img.w, &img.h, &n, 4);
    if (data) {
        img.px.assign(data, data + img.w * img.h * 4);
        stbi_image_free(data);
    }
    return img;
}
}  // namespace

TEST(ScreenshotTest, WindowShowsFloorPrimitiveAndLabelWhereTheSceneSays) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command runs this under Xvfb)";
    const TempFolder folder("mill-shot");
    const fs::path dir = folder.Path();
    fs::path shot = dir / "shot.png";
    // A first start asks for consent: the player taps Accept, then the map opens.
    const std::string tap = "{\"t\": 0.2, \"tap\": [270, 480]}\n";
    std::ofstream(dir / "tap.jsonl") << tap;
    // Both output streams go to log.txt, so a non-zero exit can quote the program's own messages
    // in the failure.
    std::string cmd = std::string(MILL_BINARY_DIR) + "/src/app/mill --screenshot " + shot.string() +
                      " --frames 120 --data-dir " + (dir / "data").string() + " --input " +
                      (dir / "tap.jsonl").string() + " --content " + MILL_SOURCE_DIR + "/content > " +
                      (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadBytes((dir / "log.txt").string());
    Image img = Load(shot);
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);

    // Not one flat colour.
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 7)
        for (int x = 0; x < img.w; x += 7) {
            eng::Color c = img.At(x, y);
            // Each channel is cut to 5 bits and packed into one int, so nearly equal shades count
            // once: white gives 31, 31, 31, or 32767.
            colours.insert(int(c.r * 31) << 10 | int(c.g * 31) << 5 | int(c.b * 31));
        }
    EXPECT_GT(colours.size(), 20u);

    // Where things are after the same 120 frames, simulated here headless: the camera follows the worker.
    Scenario run(0, tap);
    // The same tap text drives both runs, and 120 frames at 60 per second make 2 seconds, so
    // positions here match the picture only while both advance at that rate.
    run.RunUntil(120.0 / 60.0);
    eng::Scene* scene = &run.scene();
    ASSERT_EQ(scene->BuildIndex(), 1);
    eng::Camera* camera = eng::Camera::Main(run.engine());
    ASSERT_NE(camera, nullptr);

    // Projects with the simulated camera but reads the real picture. Clamping makes a point
    // outside the view read the nearest edge pixel instead of memory outside the buffer.
    auto pixel = [&](eng::Vec3 world) {
        eng::Vec3 s = camera->WorldToScreenPoint(world);
        return img.At(std::clamp(int(s.x), 0, img.w - 1), std::clamp(int(s.y), 0, img.h - 1));
    };
    eng::Color ground = pixel(scene->FindById("ground")->transform().Position() + eng::Vec3{-3.2f, 0, -11});
    EXPECT_GT(ground.g, ground.r) << "grass expected";
    EXPECT_GT(ground.g, ground.b) << "grass expected";

    eng::GameObject* crate = scene->FindById("decor_crate");
    ASSERT_NE(crate, nullptr);
    eng::Color expected = crate->GetComponent<eng::MeshRenderer>()->color;
    eng::Color seen = pixel(crate->transform().Position() + eng::Vec3{0, 0.8f, 0});
    EXPECT_GT(seen.r, seen.g) << "the crate's wood";
    EXPECT_GT(seen.g, seen.b) << "the crate's wood";
    // Red's share of the sum cancels overall brightness, so shading matters less: (0.6, 0.4, 0.2)
    // and (0.3, 0.2, 0.1) both give 0.5.
    EXPECT_NEAR(seen.r / (seen.r + seen.g + seen.b), expected.r / (expected.r + expected.g + expected.b),
                0.12);

    eng::GameObject* counter = scene->FindById("money_counter");
    ASSERT_NE(counter, nullptr);
    eng::Rect label = counter->GetComponent<eng::RectTransform>()->ScreenRect();
    int white = 0;
    for (int y = int(label.y); y < int(label.y + label.h); ++y)
        for (int x = int(label.x); x < int(label.x + label.w); ++x) {
            eng::Color c = img.At(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1));
            // All three channels must pass, which means a byte value of at least 230, since 229 /
            // 255 is about 0.898.
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        }
    EXPECT_GT(white, 100) << "the balance digits";
}
