#pragma once

#include <string_view>

class Machine;

// Copies a picture file's data bytes into the frame buffer from `startOffset`
// on. The 7-byte header gives only the data length; bytes that would land
// outside the screen are dropped. A missing file is error 53; a file that ends
// inside its header or before its promised data is error 62.
void loadPicture(Machine& machine, std::string_view name, int startOffset);
