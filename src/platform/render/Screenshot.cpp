// PNG output of the renderer's frame.
#include <vector>

#include "Renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) const {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        if (error) *error = "could not read the frame back";
        return false;
    }
    // Four channels of one byte per pixel and no padding between rows make the stride w * 4: a
    // frame 540 pixels wide has rows of 2160 bytes.
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        if (error) *error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace eng
