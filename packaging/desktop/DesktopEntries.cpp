/*
 * Builds, as plain strings, the two texts that announce an editor to a Linux desktop: its menu
 * entry and its AppStream metadata. Both take their names from the same model record through two
 * shared helpers, so the program name and the one-line summary agree between them. Nothing is
 * written to disk here; the caller stores the results.
 */
#include "packaging/desktop/DesktopEntries.h"

namespace packaging {

namespace {

std::string Program(const models::ModelParams& model) { return std::string(model.programName); }

// Serves as both the entry's Comment and the metadata's summary. The fixed "an" suits a code read
// out letter by letter, such as HT5533.
std::string Summary(const models::ModelParams& model) {
  return "Edit the settings of an " + std::string(model.code) + " loudspeaker processor";
}

}  // namespace

std::string DesktopEntry(const models::ModelParams& model, const std::string& bindir, const std::string& icon) {
  // The slash is added here, so bindir comes without one: "/usr/bin" gives "/usr/bin/" plus the
  // program name. TryExec repeats this path, which lets a desktop hide the entry while the program
  // is not installed.
  const std::string exec = bindir + "/" + Program(model);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=" + model.productName() + "\n"
         "GenericName=Loudspeaker Processor Editor\n"
         "Comment=" + Summary(model) + "\n"
         "Exec=" + exec + "\n"
         "TryExec=" + exec + "\n"
         "Icon=" + icon + "\n"
         "Terminal=false\n"
         "Categories=AudioVideo;Audio;\n"
         "Keywords=DSP;loudspeaker;processor;equalizer;crossover;" + std::string(model.code) + ";\n"
         // On X11 a desktop matches the windows by their class, the program's
         // name; elsewhere by the desktop file name the program sets.
         "StartupWMClass=" + Program(model) + "\n";
}

// The model's texts go into the XML unescaped, so they must hold no "&" or "<".
std::string MetaInfo(const models::ModelParams& model) {
  // The launchable below is this id plus ".desktop", so the menu entry has to be installed under
  // exactly that file name to be matched with this component.
  const std::string id = model.desktopId();
  const std::string code(model.code);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<component type=\"desktop-application\">\n"
         "  <id>" + id + "</id>\n"
         "  <metadata_license>CC0-1.0</metadata_license>\n"
         "  <name>" + model.productName() + "</name>\n"
         "  <summary>" + Summary(model) + "</summary>\n"
         "  <description>\n"
         "    <p>An editor for the " + code + " loudspeaker-management processor with " + std::to_string(model.nIn) +
         " inputs and " + std::to_string(model.nOut) +
         " outputs. It sets every channel's gain, mute, polarity, parametric EQ, crossover, compressor, gate, "
         "delay and routing, stores and recalls the processor's presets, and saves and restores them in files, "
         "over USB, the network or a serial port.</p>\n"
         "  </description>\n"
         "  <launchable type=\"desktop-id\">" + id + ".desktop</launchable>\n"
         "  <provides>\n"
         "    <binary>" + Program(model) + "</binary>\n"
         "  </provides>\n"
         "  <content_rating type=\"oars-1.1\"/>\n"
         "</component>\n";
}

}  // namespace packaging
