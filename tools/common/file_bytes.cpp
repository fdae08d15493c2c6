/*
 * Moves whole files between disk and memory, turning open, read, write and rename failures into a
 * ToolError that starts with the caller's path. Writing fills a neighbouring file and gives it the
 * real name only at the end.
 */
#include "common/file_bytes.h"

#include <fstream>
#include <iterator>
#include <string>

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(path.string() + ": cannot open");
    // An empty file gives an empty vector, not an error.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ToolError(path.string() + ": read failed");
    return bytes;
}

void writeFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    // A half-written file must not look up to date to the next build, so it is written aside first.
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) throw ToolError(path.string() + ": cannot create");
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so a late write failure shows in the test below.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw ToolError(path.string() + ": write failed");
        }
    }
    // The inner scope has closed the stream by now; Windows may refuse to rename an open file.
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) throw ToolError(path.string() + ": cannot replace (" + ec.message() + ")");
}
