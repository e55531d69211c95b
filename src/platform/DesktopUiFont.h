// The user-interface font the desktop is configured with: KDE's "font" of kdeglobals; the
// "font-name" setting of a GNOME-family desktop (asked of gsettings); else GTK's
// "gtk-font-name" of the user's and then the system's settings.ini (GTK 4, then 3).
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The family of a Pango font description ("Cantarell 11", "DejaVu Sans Bold Italic 10",
// "Noto Sans, Cantarell 10"): the first family, without style words and size.
std::string FamilyOfPangoDescription(std::string_view description);
// The family of a Qt font setting ("Noto Sans,10,-1,5,50,0,0,0,0,0").
std::string FamilyOfQtFontSetting(std::string_view setting);

// The gsettings schema whose "font-name" holds the interface font of the desktops named in
// $XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "MATE"); "" for a desktop that keeps it elsewhere.
std::string InterfaceFontSchemaOf(std::string_view currentDesktops);

// The configured family, or "" when the desktop names none.
std::string ConfiguredUiFontFamily();

}  // namespace platform
