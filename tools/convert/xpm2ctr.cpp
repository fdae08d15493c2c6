// Converts an XPM source picture into a picture file: a container holding one ImageBlock.
// Usage: wuppika_xpm2ctr SOURCE.xpm OUTPUT [--max WxH | --exact WxH]
#include <cstdio>
#include <string>

#include "common/file_bytes.h"
#include "convert/container_write.h"
#include "convert/image_pack.h"
#include "convert/xpm.h"

namespace {

struct SizeRule {
    bool exact = false;
    int width = 0;  // 0: no rule
    int height = 0;
};

// Throws ToolError for any flag other than the two known ones, so a rule that is returned always
// has both sides at least 1 and cannot be mistaken for the empty rule.
SizeRule parseSizeRule(const std::string& flag, const std::string& size) {
    if (flag != "--max" && flag != "--exact") throw ToolError("unknown option " + flag);
    SizeRule rule;
    rule.exact = flag == "--exact";
    char trailing = 0;
    // The extra %c must find nothing: "59x44" converts two values and passes, "59x44px" converts
    // three and "59" only one, so both of those are refused.
    if (std::sscanf(size.c_str(), "%dx%d%c", &rule.width, &rule.height, &trailing) != 2 || rule.width < 1 ||
        rule.height < 1)
        throw ToolError("size '" + size + "' is not WIDTHxHEIGHT");
    return rule;
}

// An at-most rule tests each side separately: with 60x50, a 60x20 picture passes but a 20x60 one
// does not.
void checkSize(const XpmImage& image, const SizeRule& rule, const std::string& name) {
    if (rule.width == 0) return;
    const bool fits = rule.exact ? image.width == rule.width && image.height == rule.height
                                 : image.width <= rule.width && image.height <= rule.height;
    if (!fits)
        throw ToolError(name + ": picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                        ", it must be " + (rule.exact ? "exactly " : "at most ") + std::to_string(rule.width) + "x" +
                        std::to_string(rule.height));
}

}  // namespace

// Returns 2 for a wrong number of arguments and 1 for a ToolError. The size option is parsed
// before the picture is read, and the output is written last, so a bad option or a refused picture
// leaves an existing output file untouched.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s SOURCE.xpm OUTPUT [--max WxH | --exact WxH]\n", argv[0]);
        return 2;
    }
    try {
        const SizeRule rule = argc == 5 ? parseSizeRule(argv[3], argv[4]) : SizeRule{};
        const XpmImage image = readXpm(argv[1]);
        checkSize(image, rule, argv[1]);
        const ImageBlock block = packImageBlock(image.width, image.height, image.pixels);
        writeFileBytes(argv[2], containerBytes(block));
    } catch (const ToolError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
