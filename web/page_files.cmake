# Lists the page's files with their sizes in DIR/page-files.json (the server
# serves only these; the loading bar weighs them) and writes the service
# worker DIR/sw.js from TEMPLATE, versioned by the files' contents.
#   cmake -DDIR=... -DTEMPLATE=.../sw.js.in -DFILES="a;b;..." -P page_files.cmake
set(sums "")
set(entries "")
set(quoted "")
foreach(name IN LISTS FILES)
  file(SHA256 "${DIR}/${name}" sum)
  file(SIZE "${DIR}/${name}" size)
  string(APPEND sums "${name} ${sum}\n")
  list(APPEND entries "\"${name}\": ${size}")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 PAGE_VERSION "${sums}")
string(SUBSTRING "${PAGE_VERSION}" 0 16 PAGE_VERSION)
list(JOIN entries ",\n    " entries)
list(APPEND quoted "'page-files.json'")
list(JOIN quoted ", " quoted)
set(PAGE_FILES "[${quoted}]")
file(WRITE "${DIR}/page-files.json"
  "{\n  \"version\": \"${PAGE_VERSION}\",\n  \"files\": {\n    ${entries}\n  }\n}\n")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
