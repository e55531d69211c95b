// The real font services: fontconfig's installed families, a printer description's resident
// fonts, and the desktop's interface font.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/DesktopUiFont.h"
#include "platform/PrinterFontList.h"
#include "platform/SystemServices.h"
#include "support/TestEnvironment.h"

namespace {

using platform::FontFace;

// fontconfig and CUPS (and what they bring) come in with the first question about fonts, not
// with the platform library. Each test runs in a process of its own, so nothing asked before.
TEST(FontconfigFonts, FontLibrariesLoadOnFirstUse) {
    // RTLD_NOLOAD gives a handle only when the library is already in the process and never loads
    // it, so asking does not disturb the answer. A handle obtained this way still counts as a
    // reference, hence the dlclose.
    const auto loaded = [](const char* library) {
        void* handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
        if (handle) ::dlclose(handle);
        return handle != nullptr;
    };
    // These must hold before the first question about fonts. Linking the test program directly to
    // either library would break them.
    ASSERT_FALSE(loaded("libfontconfig.so.1"));
    ASSERT_FALSE(loaded("libcups.so.2"));
    platform::FontconfigFonts fonts;
    // Asking for screen fonts alone is enough to bring in both libraries, the printing one
    // included.
    EXPECT_FALSE(fonts.ScreenFonts().empty());
    EXPECT_TRUE(loaded("libfontconfig.so.1"));
    EXPECT_TRUE(loaded("libcups.so.2"));
}

TEST(FontconfigFonts, ListsEachInstalledFamilyOncePerCharsetAndDejaVuAsScalable) {
    platform::FontconfigFonts fonts;
    const std::vector<FontFace> faces = fonts.ScreenFonts();
    std::map<std::pair<std::string, int>, int> records;
    // Counts by family and charset together, so one family may appear under several charsets but
    // only once under each.
    for (const FontFace& face : faces) ++records[{face.name, face.charset}];
    for (const auto& [key, count] : records) EXPECT_EQ(count, 1) << key.first << " " << key.second;
    // fonts-dejavu is installed by the set-up: several style files, one family.
    const auto dejaVu = std::find_if(faces.begin(), faces.end(), [](const FontFace& f) {
        return f.name == "DejaVu Sans" && f.charset == 1;
    });
    // Stops here if the family is missing, since the next line reads through the iterator.
    ASSERT_NE(dejaVu, faces.end());
    EXPECT_EQ(dejaVu->kind, platform::font_kind::TrueType);
    EXPECT_EQ(records.count({"DejaVu Sans", 0}), 1u);  // Latin coverage: the ANSI set as well
}

TEST(FontconfigFonts, TheDefaultGuiFontIsAnInstalledFamily) {
    testsupport::TempDir home;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because the setenv below may invalidate the pointer. The pointer itself
    // is later only tested for null, to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    platform::FontconfigFonts fonts;
    // The new configuration directory has no kdeglobals yet, so the name has to come from
    // elsewhere and must still not be empty.
    const std::string name = fonts.DefaultGuiFontName();
    EXPECT_FALSE(name.empty());
    // A configured family that is installed is taken as it is.
    testsupport::WriteFile(home.File("kdeglobals"), "[General]\nfont=DejaVu Serif,10,-1,5,50,0,0,0,0,0\n");
    // The same object is asked again after the file was written, so the setting must not be
    // remembered from the first call.
    EXPECT_EQ(fonts.DefaultGuiFontName(), "DejaVu Serif");
    // The checks above are EXPECTs, so a failed one still lets the test reach this line and
    // restore the variable.
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(PrinterFontList, PostScriptNamesGiveTheirFamilies) {
    // Only the style at the end is dropped. "Narrow" is part of the family and its hyphen becomes
    // a blank, so Helvetica-Narrow-BoldOblique gives "Helvetica Narrow". The first word stays even
    // when it could be a style, as in "Black-Bold".
    const struct {
        const char* postScript;
        const char* family;
    } cases[] = {{"Times-Roman", "Times"},
                 {"Times-BoldItalic", "Times"},
                 {"Helvetica-Narrow-BoldOblique", "Helvetica Narrow"},
                 {"Courier", "Courier"},
                 {"NewCenturySchlbk-Roman", "NewCenturySchlbk"},
                 {"ZapfChancery-MediumItalic", "ZapfChancery"},
                 {"Bookman-Demi", "Bookman"},
                 {"Black-Bold", "Black"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.postScript);
        EXPECT_EQ(platform::FamilyOfPostScriptName(c.postScript), c.family);
    }
}

TEST(PrinterFontList, APrinterDescriptionGivesOneDeviceFontPerFamilyAndCharset) {
    // Four lines describe fonts properly. Courier and Courier-Bold fall together, which leaves
    // three families. The *DefaultFont line is not a font entry, and the last two lines, one
    // without a colon and one without a name, are skipped without an error.
    std::istringstream ppd(
        "*PPD-Adobe: \"4.3\"\n"
        "*DefaultFont: Courier\n"
        "*Font Courier: Standard \"(002.004S)\" Standard ROM\n"
        "*Font Courier-Bold: Standard \"(002.004S)\" Standard ROM\n"
        "*Font Symbol: Special \"(001.007S)\" Special ROM\n"
        "*Font Times-Roman: Standard \"(001.007S)\" Standard ROM\n"
        "*FontBroken without colon\n"
        "*Font : Standard\n");
    const std::vector<FontFace> faces = platform::FontsOfPrinterDescription(ppd);
    // Must hold before the entries are read by index.
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].name, "Courier");
    EXPECT_EQ(faces[0].charset, 0);
    EXPECT_EQ(faces[0].kind, platform::font_kind::Device);
    EXPECT_EQ(faces[1].name, "Symbol");
    // Symbol gets charset 2, where Courier gets 0.
    EXPECT_EQ(faces[1].charset, 2);
    EXPECT_EQ(faces[2].name, "Times");
}

TEST(PrinterFonts, NoDefaultPrinterMeansNoPrinterNotAnError) {
    // The test machine has no print scheduler; a named printer that does not exist is none too.
    const char* old = std::getenv("PRINTER");
    const std::string saved = old ? old : "";
    ::setenv("PRINTER", "no-such-printer-here", 1);
    platform::FontconfigFonts fonts;
    // The result has no value at all, which a caller can tell from a printer whose list of fonts
    // is empty.
    EXPECT_FALSE(fonts.PrinterFonts().has_value());
    if (old) ::setenv("PRINTER", saved.c_str(), 1); else ::unsetenv("PRINTER");
}

TEST(DesktopUiFont, FontSettingsGiveTheirFamily) {
    // Size and style words are taken off the end, so "DejaVu Sans Bold Italic 10" becomes "DejaVu
    // Sans", and "12px" counts as a size too. From a list the first family is used. In "Bold 9"
    // the last remaining word is kept as the family although it is also a style.
    const struct {
        const char* pango;
        const char* family;
    } cases[] = {{"Cantarell 11", "Cantarell"},
                 {"DejaVu Sans Bold Italic 10", "DejaVu Sans"},
                 {"Noto Sans, Cantarell 10", "Noto Sans"},
                 {"Ubuntu Semi-Bold 12px", "Ubuntu"},
                 {"Bold 9", "Bold"},
                 {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pango);
        EXPECT_EQ(platform::FamilyOfPangoDescription(c.pango), c.family);
    }
    // The quotes and the line end must go before the size is looked for, or "11'" would not be
    // recognised as a number.
    EXPECT_EQ(platform::FamilyOfPangoDescription("'Cantarell 11'\n"), "Cantarell") << "as gsettings prints it";
    // In this format the family is simply the text before the first comma.
    EXPECT_EQ(platform::FamilyOfQtFontSetting("Noto Sans,10,-1,5,50,0,0,0,0,0"), "Noto Sans");
    EXPECT_EQ(platform::FamilyOfQtFontSetting(""), "");
}

TEST(DesktopUiFont, TheDesktopChoosesWhereItsInterfaceFontIsKept) {
    // The value may be a list separated by colons, and each entry counts: "ubuntu:GNOME" is
    // recognised by its second one. KDE and XFCE give no schema, so their interface font cannot be
    // asked for in this way.
    const struct {
        const char* desktops;
        const char* schema;
    } cases[] = {{"GNOME", "org.gnome.desktop.interface"}, {"ubuntu:GNOME", "org.gnome.desktop.interface"},
                 {"MATE", "org.mate.interface"},           {"X-Cinnamon", "org.cinnamon.desktop.interface"},
                 {"KDE", ""},                              {"", ""},
                 {"XFCE", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktops);
        EXPECT_EQ(platform::InterfaceFontSchemaOf(c.desktops), c.schema);
    }
}

}  // namespace
