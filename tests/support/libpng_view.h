#pragma once
// A PNG file as libpng's own simplified reader sees it: a check of the writers that does not go
// through the project's reader.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

struct LibpngView {
    int width = 0;
    int height = 0;
    bool palette = false;          // the file holds a colour map
    std::vector<uint8_t> samples;  // in the format asked for, row by row
};

// The file's pixels in a libpng format (PNG_FORMAT_RGB, PNG_FORMAT_BGRA, ...); a file libpng cannot
// read fails the test.
inline LibpngView viewWithLibpng(const std::vector<uint8_t>& file, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0) << image.message;
    LibpngView view{static_cast<int>(image.width), static_cast<int>(image.height),
                    (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0, {}};
    image.format = format;
    view.samples.resize(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, view.samples.data(), 0, nullptr), 0) << image.message;
    return view;
}
