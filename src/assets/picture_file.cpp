/*
 * Parses a picture file and places its data in the frame buffer.
 */
#include "assets/picture_file.h"

#include <optional>

#include "formats/picture_file.h"
#include "platform/display.h"
#include "platform/game_error.h"
#include "platform/machine.h"

void loadPicture(Machine& machine, std::string_view name, int startOffset) {
  const std::optional<PictureFile> picture = parsePictureFile(machine.files.readAll(name));
  // Raised before anything is placed, so a file cut short leaves the frame buffer unchanged.
  if (!picture) raiseError(error::kInputPastEnd, std::string(name));
  placePicture(picture->data, startOffset, machine.display.frameBuffer());
}
