#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A picture file: a 7-byte header, FD 00 A0 00 00 and the data length (16
// bits, low byte first), then that many bytes of the screen from its start
// (320 a row, one palette index a pixel). Anything after the data is not
// read.
inline constexpr size_t kPictureHeaderBytes = 7;
inline constexpr size_t kScreenBytes = 64000;
using PictureHeader = std::array<uint8_t, kPictureHeaderBytes>;

// The header of a picture of `length` data bytes.
constexpr PictureHeader pictureHeader(size_t length) {
  return {0xFD, 0x00, 0xA0, 0x00, 0x00, static_cast<uint8_t>(length & 0xFF),
          static_cast<uint8_t>((length >> 8) & 0xFF)};
}
// The data length that a header gives.
constexpr size_t pictureDataLength(const PictureHeader& header) {
  return header[5] | (size_t{header[6]} << 8);
}

struct PictureFile {
  PictureHeader header = pictureHeader(kScreenBytes);
  std::vector<uint8_t> data;  // exactly the length the header gives
};

// The header at the start of a file's bytes; nothing when they are shorter.
std::optional<PictureHeader> pictureHeaderOf(std::span<const uint8_t> bytes);
// The picture a file's bytes hold; nothing when they end inside the header
// or before the data it promises.
std::optional<PictureFile> parsePictureFile(std::span<const uint8_t> bytes);
// The file's bytes: the header, then the data.
std::vector<uint8_t> pictureFileBytes(const PictureFile& picture);

// Copies the data onto a screen from `offset` on, as the game shows a
// picture; bytes that would land outside the screen are dropped.
void placePicture(std::span<const uint8_t> data, long offset, std::span<uint8_t> screen);
