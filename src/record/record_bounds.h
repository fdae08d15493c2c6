#pragma once
// How big a learning record may grow, and what is dropped when it is bigger.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Eight MiB hold some 80,000 exercises: years of practice for one child.
inline constexpr uint64_t kRecordSizeLimit = 8 * 1024 * 1024;

// The record made small enough again: the header, then the readable whole lines, less the oldest
// year's while the rest is bigger than the limit and another year is left; a single year still
// too big loses its oldest lines down to three quarters of the limit, so that the next starts do
// not drop again at once. The bytes' first line is the header or, where they are only the file's
// end, the partial line they start in; both go.
std::string boundedRecord(std::string_view bytes, uint64_t limit);
