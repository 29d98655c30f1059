/*
 * Copies named files between the game directory and the browser's storage. restore() writes the
 * stored bytes out and remembers them; keep() compares a file's stamp first and its bytes second,
 * and stores only new contents.
 */
#include "host/web/web_storage.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "host/web/web_page.h"

namespace {
constexpr const char* kKeyPrefix = "frostopia2/";

std::optional<std::vector<uint8_t>> fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

BrowserStorage::BrowserStorage(std::filesystem::path dir, const std::vector<std::string>& names)
    : dir_(std::move(dir)) {
  for (const std::string& name : names) files_.push_back({name, std::nullopt, std::nullopt});
}

void BrowserStorage::restore() {
  for (KeptFile& file : files_) {
    file.bytes = page::stored(kKeyPrefix + file.name);
    // Nothing stored: the file in the directory stays as it is.
    if (!file.bytes) continue;
    std::ofstream out(dir_ / file.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes->data()),
              static_cast<std::streamsize>(file.bytes->size()));
    if (!out) std::fprintf(stderr, "frostopia2: cannot restore %s\n", file.name.c_str());
  }
}

void BrowserStorage::keep() {
  for (KeptFile& file : files_) {
    const std::filesystem::path path = dir_ / file.name;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) continue;
    const Stamp stamp{status.st_ino, status.st_size, status.st_mtime};
    // Written and read in second 100, a file has no settled stamp and is read again; read in
    // second 101, it settles and later calls stop here.
    if (stamp == file.settled) continue;
    std::optional<std::vector<uint8_t>> bytes = fileBytes(path);
    if (!bytes) continue;
    // The remembered bytes include what restore() put out, so a restored file is not stored again
    // unchanged.
    if (bytes != file.bytes) {
      page::store(kKeyPrefix + file.name, *bytes);
      file.bytes = std::move(bytes);
    }
    // A change within the second it was read would leave the stamp as it is:
    // until that second has passed the file is read again.
    file.settled = status.st_mtime < std::time(nullptr) ? std::optional<Stamp>(stamp) : std::nullopt;
  }
}
