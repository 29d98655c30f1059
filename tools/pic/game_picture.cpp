/*
 * Reads pictures and palettes strictly and writes results as a group, turning the failures it
 * detects into a ToolError that names the cause. Both readers go through readFileBytes, which caps
 * the input size, and check the content before handing it on. Callers may therefore rely on
 * picture data that fits a screen and on palette levels of 0..63.
 */
#include "game_picture.h"

#include <memory>
#include <optional>

#include "formats/atomic_file.h"
#include "platform/game_error.h"
#include "platform/text_file.h"

namespace {
// Far more than a picture (64 KB), a palette or a 4096 x 4096 PNG needs.
constexpr size_t kLargestInput = 64 << 20;
}  // namespace

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path) {
  const SmallFileRead read = readSmallFile(path, kLargestInput);
  if (read.status != SmallFileRead::Status::Read) throw ToolError(path.string() + " " + read.problem);
  return std::vector<uint8_t>(read.bytes.begin(), read.bytes.end());
}

std::vector<uint8_t> encoded(std::vector<uint8_t> png) {
  if (png.empty()) throw ToolError("cannot encode the PNG");
  return png;
}

PictureFile readGamePicture(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = readFileBytes(path);
  // The checks run from the header outwards, because each message needs what the one before has
  // established: the length comes from the header, and the missing or surplus bytes are counted
  // from the length.
  const std::optional<PictureHeader> header = pictureHeaderOf(bytes);
  if (!header) throw ToolError(path.string() + ": not a picture file (shorter than its 7-byte header)");
  const size_t length = pictureDataLength(*header);
  if (length > kScreenBytes)
    throw ToolError(path.string() + ": length field " + std::to_string(length) + " is more than a screen (64000)");
  std::optional<PictureFile> picture = parsePictureFile(bytes);
  // With the header and length already accepted, a failed parse is reported as data that ends
  // early: 1007 bytes with a length of 64000 end after 1000 of them.
  if (!picture)
    throw ToolError(path.string() + ": ends after " + std::to_string(bytes.size() - kPictureHeaderBytes) +
                    " of its " + std::to_string(length) + " data bytes");
  if (bytes.size() > kPictureHeaderBytes + length)
    throw ToolError(path.string() + ": " + std::to_string(bytes.size() - kPictureHeaderBytes - length) +
                    " bytes after the data would be lost");
  return std::move(*picture);
}

PaletteColours readGamePalette(const std::filesystem::path& path) {
  PaletteColours colours{};
  int item = 0;  // the numbers read
  try {
    readPaletteNumbers(readFileBytes(path), [&](int place, double value) {
      item = place + 1;
      // Written as a negated range so that NaN fails too, and placed before the conversion to int,
      // which is undefined for values an int cannot hold.
      if (!(value >= 0 && value <= 63) || value != static_cast<int>(value))
        throw ToolError(path.string() + ": number " + std::to_string(item) + " is not a level 0..63");
      // Numbers come three to a colour: place 7 is component 1 of colour 2.
      colours[static_cast<size_t>(place / 3)][static_cast<size_t>(place % 3)] = static_cast<uint8_t>(value);
    });
  } catch (const GameError& e) {
    // The item at fault is the one after the last number delivered. A ToolError from the level
    // check is no GameError, so it passes this handler with its own message.
    throw ToolError(path.string() + ": item " + std::to_string(item + 1) +
                    (e.number == error::kInputPastEnd ? " is missing or not a number (a palette holds 768)"
                                                      : " cannot be read"));
  }
  return colours;
}

void writeFilesAtomically(const std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>>& files) {
  // Temporaries not committed are removed as these go.
  std::vector<std::unique_ptr<AtomicFile>> outs;
  // This pass writes and flushes every file before the second loop commits one, so a full disk
  // shows up while all targets are still untouched.
  for (const auto& [path, bytes] : files) {
    outs.push_back(std::make_unique<AtomicFile>(path));
    outs.back()->write(bytes);
    if (const std::string failure = outs.back()->flush(); !failure.empty()) throw ToolError(failure);
  }
  for (const auto& out : outs)
    if (const std::string failure = out->commit(); !failure.empty()) throw ToolError(failure);
}
