/*
 * Joins the C++ host to the page's JavaScript in two layers. The EM_JS functions run as JavaScript
 * and take only numbers and pointers into the program's memory; the functions of namespace page
 * wrap them in strings, vectors and optionals. Text and bytes of unknown length come over in two
 * calls, first the length, then a copy into a buffer made to that size. A negative length or time
 * means there is nothing, and becomes an empty optional.
 */
#include "host/web/web_page.h"

#include <emscripten.h>

namespace {

EM_JS(int, pageParameterLength, (const char* name), {
  return lengthBytesUTF8(Module.page.parameter(UTF8ToString(name)));
});
EM_JS(void, pageParameter, (const char* name, char* out, int size), {
  stringToUTF8(Module.page.parameter(UTF8ToString(name)), out, size);
});
EM_JS(int, pagePaused, (), { return Module.pause.holds() ? 1 : 0; });
// The await suspends the C++ caller until the page's promise settles, so the browser's event loop
// runs meanwhile.
EM_ASYNC_JS(int, pageRest, (double milliseconds), {
  return await Module.page.rest(milliseconds) ? 1 : 0;
});
// Only looks at the oldest key, since pageTakeKey() removes it; -1 tells an empty queue from an
// empty text.
EM_JS(int, pageKeyLength, (), {
  return Module.page.keys.length > 0 ? lengthBytesUTF8(Module.page.keys[0]) : -1;
});
EM_JS(void, pageTakeKey, (char* out, int size), { stringToUTF8(Module.page.keys.shift(), out, size); });
EM_JS(void, pageShow, (const uint32_t* pixels, int width, int height, int x, int y, int w, int h), {
  Module.page.show(pixels, width, height, x, y, w, h);
});
EM_JS(void, pageAddShot, (const char* name, const uint32_t* pixels, int width, int height), {
  Module.page.addShot(UTF8ToString(name), pixels, width, height);
});
EM_JS(int, pageStartAudio, (), { return Module.page.startAudio(); });
EM_JS(double, pageAudioTime, (), { return Module.page.audioTime(); });
EM_JS(void, pagePlay, (const float* samples, int count, int rate, double frame), {
  Module.page.play(samples, count, rate, frame);
});
EM_JS(void, pageRestAudio, (), { Module.page.restAudio(); });
EM_JS(int, pageStoredLength, (const char* key), {
  const bytes = Module.page.stored(UTF8ToString(key));
  return bytes === null ? -1 : bytes.length;
});
// The copy takes no size, so `out` must have room for the length pageStoredLength() gave, and the
// key must exist.
EM_JS(void, pageStored, (const char* key, uint8_t* out), {
  HEAPU8.set(Module.page.stored(UTF8ToString(key)), out);
});
EM_JS(void, pageStore, (const char* key, const uint8_t* bytes, int length), {
  Module.page.store(UTF8ToString(key), bytes, length);
});
EM_JS(void, pageMountSaveFile, (const char* path), { Module.saveFile.mount(UTF8ToString(path)); });
EM_JS(void, pageAskSoundChoice, (), { Module.page.askSoundChoice(); });
EM_JS(int, pageSoundChoice, (), { return Module.page.soundChoice(); });
EM_JS(void, pageShowTrace, (const char* text, int status), {
  Module.page.showTrace(UTF8ToString(text), status);
});
EM_JS(void, pageEnded, (int status), { Module.page.ended(status); });

}  // namespace

namespace page {

std::string parameter(const char* name) {
  std::string value(static_cast<size_t>(pageParameterLength(name)), '\0');
  // The size counts the closing zero that stringToUTF8 writes; it falls on the string's own
  // terminator, so the value keeps its length.
  pageParameter(name, value.data(), static_cast<int>(value.size()) + 1);
  return value;
}

double now() { return emscripten_get_now(); }
// A negative wait becomes 0, as its conversion to unsigned would be undefined; fractions are cut,
// so 16.7 waits 16.
void sleep(double milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds < 0 ? 0 : milliseconds)); }
bool paused() { return pagePaused() != 0; }
bool rest(double milliseconds) { return pageRest(milliseconds < 0 ? 0 : milliseconds) != 0; }

std::optional<KeyEvent> nextKey() {
  const int length = pageKeyLength();
  if (length < 0) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  pageTakeKey(text.data(), length + 1);
  // The first character is the sign and the rest the name: "+a" is a press of a, another sign a
  // release. A shorter text is already off the queue and reads as no event.
  if (text.size() < 2) return std::nullopt;
  return KeyEvent{text[0] == '+', text.substr(1)};
}

void show(const uint32_t* pixels, int width, int height, const PictureArea& changed) {
  pageShow(pixels, width, height, changed.x, changed.y, changed.width, changed.height);
}
void addShot(const std::string& name, const uint32_t* pixels, int width, int height) {
  pageAddShot(name.c_str(), pixels, width, height);
}

int startAudio() { return pageStartAudio(); }
std::optional<double> audioTime() {
  const double t = pageAudioTime();
  return t < 0 ? std::nullopt : std::optional<double>(t);
}
void play(const std::vector<float>& samples, int rate, int64_t frame) {
  // The frame crosses as a double, JavaScript's number type, exact for whole numbers up to 2^53.
  pagePlay(samples.data(), static_cast<int>(samples.size()), rate, static_cast<double>(frame));
}
void restAudio() { pageRestAudio(); }

std::optional<std::vector<uint8_t>> stored(const std::string& key) {
  const int length = pageStoredLength(key.c_str());
  if (length < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (length > 0) pageStored(key.c_str(), bytes.data());
  return bytes;
}
void store(const std::string& key, const std::vector<uint8_t>& bytes) {
  pageStore(key.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void mountSaveFile(const std::string& path) { pageMountSaveFile(path.c_str()); }

void askSoundChoice() { pageAskSoundChoice(); }
int soundChoice() { return pageSoundChoice(); }

void showTrace(const std::string& text, int status) { pageShowTrace(text.c_str(), status); }
void ended(int status) { pageEnded(status); }

}  // namespace page
