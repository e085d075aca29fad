#pragma once
// IMA ADPCM, the 4-bit sound coding of the music files: each sample is a step up or down from the
// last, the step size adapting as the sound goes. Mono data as WAV files hold it: blocks of a fixed
// size, each a 4-byte header (the first sample, the step index, a spare byte) and then two samples a
// byte, the low four bits first; the last block may be shorter.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cw {

// How many samples a block of `blockBytes` (at least 5) holds.
constexpr size_t ImaAdpcmBlockSamples(size_t blockBytes) {
  return 1 + (blockBytes - 4) * 2;
}

// The samples in [-1, 1), cut to `frames` when the file says how many it holds; nothing, with
// `error` set, for a bad block or data shorter than `frames`.
std::optional<std::vector<float>> DecodeImaAdpcm(std::span<const unsigned char> data, size_t blockBytes,
                                                 std::optional<size_t> frames, std::string& error);

}  // namespace cw
