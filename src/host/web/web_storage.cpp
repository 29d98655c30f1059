#include "host/web/web_storage.h"

#include <cstdio>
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
  for (const std::string& name : names) files_.push_back({name, std::nullopt});
}

void BrowserStorage::restore() {
  for (KeptFile& file : files_) {
    file.bytes = page::stored(kKeyPrefix + file.name);
    if (!file.bytes) continue;
    std::ofstream out(dir_ / file.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes->data()),
              static_cast<std::streamsize>(file.bytes->size()));
    if (!out) std::fprintf(stderr, "frostopia2: cannot restore %s\n", file.name.c_str());
  }
}

void BrowserStorage::keep() {
  for (KeptFile& file : files_) {
    std::optional<std::vector<uint8_t>> bytes = fileBytes(dir_ / file.name);
    if (!bytes || bytes == file.bytes) continue;
    page::store(kKeyPrefix + file.name, *bytes);
    file.bytes = std::move(bytes);
  }
}
