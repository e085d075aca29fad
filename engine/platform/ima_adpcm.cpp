/*
 * Decodes ADPCM blocks into one run of floats. A block's header sets the running sample and step
 * index afresh, so nothing carries over from the block before. Within a block each code depends on
 * the state left by the last, so codes must be taken in order. blockBytes is both divisor and
 * stride and must not be zero.
 */
#include "engine/platform/ima_adpcm.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cw {
namespace {

constexpr std::array<int, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 8> kIndexMoves = {-1, -1, -1, -1, 2, 4, 6, 8};

}  // namespace

std::optional<std::vector<float>> DecodeImaAdpcm(std::span<const unsigned char> data, size_t blockBytes,
                                                 std::optional<size_t> frames, std::string& error) {
  std::vector<float> out;
  // The extra block covers a short last one: 600 bytes in blocks of 256 reserve 3 * 505 samples.
  out.reserve((data.size() / blockBytes + 1) * ImaAdpcmBlockSamples(blockBytes));
  for (size_t at = 0; at < data.size(); at += blockBytes) {
    const size_t end = std::min(data.size(), at + blockBytes);
    if (end - at < 4) {
      error = "the last ADPCM block is cut short (" + std::to_string(end - at) + " bytes, its header takes 4)";
      return std::nullopt;
    }
    int predicted = static_cast<int16_t>(data[at] | data[at + 1] << 8);
    int index = data[at + 2];
    if (index >= static_cast<int>(kSteps.size())) {
      error = "an ADPCM block starts on step " + std::to_string(index) + " (the steps go up to 88)";
      return std::nullopt;
    }
    out.push_back(static_cast<float>(predicted) / 32768.0f);
    for (size_t i = at + 4; i < end; ++i) {
      for (const int code : {data[i] & 15, data[i] >> 4}) {
        // From sample 0 and index 0, code 7 uses step 7, moves 0 + 7 + 3 + 1 = 11 and raises the
        // index to 8. Code 1 then uses step 16, moves 2 + 4 = 6 to reach 17, and lowers the index
        // to 7.
        const int step = kSteps[static_cast<size_t>(index)];
        int move = step >> 3;
        if (code & 4) move += step;
        if (code & 2) move += step >> 1;
        if (code & 1) move += step >> 2;
        // Bit 8 is the sign. The clamp holds the sample in 16 bits, which keeps the output below
        // 1.
        predicted = std::clamp(code & 8 ? predicted - move : predicted + move, -32768, 32767);
        index = std::clamp(index + kIndexMoves[static_cast<size_t>(code & 7)], 0, 88);
        out.push_back(static_cast<float>(predicted) / 32768.0f);
      }
    }
  }
  if (!frames) return out;
  if (*frames > out.size()) {
    error = "the file says it holds " + std::to_string(*frames) + " samples but its data ends after " +
            std::to_string(out.size()) + " (cut short?)";
    return std::nullopt;
  }
  out.resize(*frames);
  return out;
}

}  // namespace cw
