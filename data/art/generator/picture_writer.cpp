/*
 * Writes a canvas as a seven-byte header followed by its raw pixels, row by row, and refuses other
 * sizes before the file is opened.
 */
#include "picture_writer.h"

#include <fstream>
#include <stdexcept>

void writePictureFile(const Canvas& screen, const std::filesystem::path& path) {
  if (screen.width() != 320 || screen.height() != 200) throw std::runtime_error("a picture is 320 x 200");
  const size_t length = screen.pixels().size();
  // The length goes low byte first: 64000 is 0xFA00, so the last two bytes are 0x00 and 0xFA. The
  // fixed size keeps it within two bytes.
  const unsigned char header[7] = {0xFD, 0x00, 0xA0, 0x00, 0x00, static_cast<unsigned char>(length & 0xFF),
                                   static_cast<unsigned char>(length >> 8)};
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(screen.pixels().data()), static_cast<std::streamsize>(length));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}
