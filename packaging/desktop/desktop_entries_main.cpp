// Writes the desktop entry and the AppStream metainfo of every program into a
// folder; the install step runs it with the folder the programs go to.
//   desktop_entries OUTDIR BINDIR ICON

#include <cstdio>
#include <fstream>
#include <string>

#include "models/ModelParams.h"
#include "packaging/desktop/DesktopEntries.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "desktop_entries: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: desktop_entries OUTDIR BINDIR ICON\n");
    return 2;
  }
  const std::string out = argv[1], bindir = argv[2], icon = argv[3];
  for (const models::ModelParams* m : {&models::Ht5511(), &models::Ht5522(), &models::Ht5533()}) {
    const std::string base = out + "/" + m->desktopId();
    if (!Write(base + ".desktop", packaging::DesktopEntry(*m, bindir, icon))) return 1;
    if (!Write(base + ".metainfo.xml", packaging::MetaInfo(*m))) return 1;
  }
  return 0;
}
