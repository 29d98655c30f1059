/*
 * Splits a picture file into header and data, joins the two again, and copies data onto a screen.
 * The header is kept as read, so writing a parsed picture gives its bytes back.
 */
#include "formats/picture_file.h"

#include <algorithm>

std::optional<PictureHeader> pictureHeaderOf(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPictureHeaderBytes) return std::nullopt;
  PictureHeader header{};
  std::copy_n(bytes.begin(), kPictureHeaderBytes, header.begin());
  return header;
}

std::optional<PictureFile> parsePictureFile(std::span<const uint8_t> bytes) {
  const std::optional<PictureHeader> header = pictureHeaderOf(bytes);
  if (!header) return std::nullopt;
  const size_t length = pictureDataLength(*header);
  // The length is 16 bits, at most 65535, so this sum cannot overflow.
  if (bytes.size() < kPictureHeaderBytes + length) return std::nullopt;
  const auto data = bytes.subspan(kPictureHeaderBytes, length);
  return PictureFile{*header, std::vector<uint8_t>(data.begin(), data.end())};
}

std::vector<uint8_t> pictureFileBytes(const PictureFile& picture) {
  std::vector<uint8_t> bytes(picture.header.begin(), picture.header.end());
  bytes.insert(bytes.end(), picture.data.begin(), picture.data.end());
  return bytes;
}

void placePicture(std::span<const uint8_t> data, long offset, std::span<uint8_t> screen) {
  const long screenBytes = static_cast<long>(screen.size());
  for (size_t i = 0; i < data.size(); ++i) {
    // Signed, so that a negative offset cuts the start: at -320, data[320] lands on byte 0.
    const long at = offset + static_cast<long>(i);
    if (at >= 0 && at < screenBytes) screen[static_cast<size_t>(at)] = data[i];
  }
}
