/*
 * Takes the display's picture and hands it to the indexed PNG writer.
 */
#include "formats/png/screenshot.h"

#include "formats/png/png_file.h"
#include "platform/screen_image.h"

std::string writeScreenshot(const Display& display, const std::filesystem::path& file) {
  return writeIndexedPng(screenImage(display), file);
}
