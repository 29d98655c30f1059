#include "game_picture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/game_error.h"
#include "platform/text_input.h"

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> encoded(std::vector<uint8_t> png) {
  if (png.empty()) throw ToolError("cannot encode the PNG");
  return png;
}

GamePicture readGamePicture(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = readFileBytes(path);
  GamePicture picture;
  if (bytes.size() < picture.header.size())
    throw ToolError(path.string() + ": not a picture file (shorter than its 7-byte header)");
  std::copy(bytes.begin(), bytes.begin() + 7, picture.header.begin());
  const size_t length = picture.header[5] | (size_t{picture.header[6]} << 8);
  if (length > GamePicture::kScreenBytes)
    throw ToolError(path.string() + ": length field " + std::to_string(length) + " is more than a screen (64000)");
  if (bytes.size() < 7 + length)
    throw ToolError(path.string() + ": ends after " + std::to_string(bytes.size() - 7) + " of its " +
                    std::to_string(length) + " data bytes");
  if (bytes.size() > 7 + length)
    throw ToolError(path.string() + ": " + std::to_string(bytes.size() - 7 - length) +
                    " bytes after the data would be lost");
  picture.data.assign(bytes.begin() + 7, bytes.end());
  return picture;
}

std::vector<uint8_t> pictureFileBytes(const GamePicture& picture) {
  std::vector<uint8_t> bytes(picture.header.begin(), picture.header.end());
  bytes.insert(bytes.end(), picture.data.begin(), picture.data.end());
  return bytes;
}

GamePalette readGamePalette(const std::filesystem::path& path) {
  TextInput input(readFileBytes(path));
  GamePalette palette{};
  int item = 0;
  try {
    for (auto& colour : palette)
      for (uint8_t& level : colour) {
        const double value = input.readNumber();
        ++item;
        if (!(value >= 0 && value <= 63) || value != static_cast<int>(value))
          throw ToolError(path.string() + ": number " + std::to_string(item) + " is not a level 0..63");
        level = static_cast<uint8_t>(value);
      }
  } catch (const GameError& e) {
    throw ToolError(path.string() + ": item " + std::to_string(item + 1) +
                    (e.number == error::kInputPastEnd ? " is missing or not a number (a palette holds 768)"
                                                      : " cannot be read"));
  }
  return palette;
}

std::vector<uint8_t> paletteFileBytes(const GamePalette& palette) {
  std::string text;
  for (const auto& colour : palette)
    for (uint8_t level : colour) text += std::to_string(level) + "\r\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

void writeFilesAtomically(const std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>>& files) {
  std::vector<std::filesystem::path> temporaries;
  const auto removeTemporaries = [&] {
    for (const auto& t : temporaries) std::remove(t.c_str());
  };
  for (const auto& [path, bytes] : files) {
    const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    temporaries.push_back(temporary);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      removeTemporaries();
      throw ToolError("cannot write " + path.string());
    }
  }
  for (size_t i = 0; i < files.size(); ++i)
    if (std::rename(temporaries[i].c_str(), files[i].first.c_str()) != 0) {
      removeTemporaries();
      throw ToolError("cannot write " + files[i].first.string());
    }
}
