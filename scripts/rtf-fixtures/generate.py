"""Builds the real-world RTF fixtures of tests/data/rtf/.

Each fixture is RTF written by an independent program, with two companions:
  NAME.txt     LibreOffice's own text export of the same RTF file (UTF-8), the reference text;
  NAME.expect  the attributes the source document gives to some of its words, one line each:
               the text to find, then key=value pairs, tab-separated. Keys: bold, italic,
               underline, strike, caps, shadow, emboss (0/1), size (points), font, colour
               (red + green*256 + blue*65536), offset (+ raised, - lowered, 0 on the line).

Writer and Impress documents are built through LibreOffice's UNO API, so every attribute is
set exactly; pandoc, AbiWord, latex2rtf and enscript convert the sources in sources/.
Run through ./generate, which installs the tools.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import uno
from com.sun.star.awt import Point, Size
from com.sun.star.beans import PropertyValue

PARAGRAPH_BREAK = 0
LINE_BREAK = 1


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


# ---- attributes -------------------------------------------------------------------------------

BOLD = {"CharWeight": 150.0}
ITALIC = {"CharPosture": uno.Enum("com.sun.star.awt.FontSlant", "ITALIC")}
UNDERLINE = {"CharUnderline": 1}
DOUBLE_UNDERLINE = {"CharUnderline": 2}
STRIKE = {"CharStrikeout": 1}
CAPS = {"CharCaseMap": 1}
SHADOW = {"CharShadowed": True}
EMBOSS = {"CharRelief": 1}
ENGRAVE = {"CharRelief": 2}
SUPER = {"CharEscapement": 33, "CharEscapementHeight": 58}
# LibreOffice's own subscript; its RTF export writes nothing for a -33 % drop at 58 % height.
SUB = {"CharEscapement": -8, "CharEscapementHeight": 58}
RAISED = {"CharEscapement": 50, "CharEscapementHeight": 100}


def colour(rgb_hex):
    return {"CharColor": rgb_hex}


def size(points):
    return {"CharHeight": float(points)}


def font(name):
    return {"CharFontName": name}


def merge(*parts):
    result = {}
    for p in parts:
        result.update(p)
    return result


# Every run sets every attribute, so nothing leaks from one run into the next.
PLAIN = {
    "CharWeight": 100.0,
    "CharPosture": uno.Enum("com.sun.star.awt.FontSlant", "NONE"),
    "CharUnderline": 0,
    "CharStrikeout": 0,
    "CharCaseMap": 0,
    "CharShadowed": False,
    "CharRelief": 0,
    "CharEscapement": 0,
    "CharEscapementHeight": 100,
    "CharColor": 0x000000,
    "CharHeight": 12.0,
    "CharFontName": "Liberation Serif",
}


def rgb(rgb_hex):
    """The box's colour number of a 0xRRGGBB colour."""
    return ((rgb_hex >> 16) & 0xFF) + ((rgb_hex >> 8) & 0xFF) * 256 + (rgb_hex & 0xFF) * 65536


# ---- the documents ----------------------------------------------------------------------------
# A paragraph is a list of runs; a run is (text, attributes) or one of "line", "tab".

FORMATS_DOC = [
    [("Plain start. ", {}), ("boldword", BOLD), (" ", {}), ("italicword", ITALIC), (" ", {}),
     ("underlinedword", UNDERLINE), (" ", {}), ("doubleunderword", DOUBLE_UNDERLINE), (" ", {}),
     ("strikeword", STRIKE), (" ", {}), ("capsword", CAPS), (".", {})],
    [("shadowword", SHADOW), (" ", {}), ("embossword", EMBOSS), (" ", {}), ("engraveword", ENGRAVE),
     (" E = mc", {}), ("superword", SUPER), (" and H", {}), ("subword", SUB), ("O, then ", {}),
     ("raisedword", RAISED), (".", {})],
    [("redword", colour(0xFF0000)), (" ", {}), ("blueword", colour(0x0000FF)), (" ", {}),
     ("greenword", colour(0x008000)), (" ", {}), ("bigword", size(18)), (" ", {}), ("halfword", size(10.5)),
     (" ", {}), ("monoword", font("Liberation Mono")), (" ", {}),
     ("comboword", merge(BOLD, ITALIC, colour(0x800080), size(14))), (".", {})],
    [("First line", {}), "line", ("second line after a break", {}), "tab", ("tabbedword", {})],
    [("Backslash \\ and {braces} stay text.", {})],
]

FORMATS_EXPECT = [
    ("boldword", dict(bold=1, italic=0, underline=0)),
    ("italicword", dict(italic=1, bold=0)),
    ("underlinedword", dict(underline=1)),
    ("doubleunderword", dict(underline=1)),
    ("strikeword", dict(strike=1, underline=0)),
    ("capsword", dict(caps=1)),
    ("shadowword", dict(shadow=1, emboss=0)),
    ("embossword", dict(emboss=1, shadow=0)),
    ("engraveword", dict(emboss=1)),
    ("superword", dict(offset="+")),
    ("subword", dict(offset="-")),
    ("raisedword", dict(offset="+")),
    ("redword", dict(colour=rgb(0xFF0000))),
    ("blueword", dict(colour=rgb(0x0000FF))),
    ("greenword", dict(colour=rgb(0x008000))),
    ("bigword", dict(size=18)),
    ("halfword", dict(size=10.5)),
    ("monoword", dict(font="Liberation Mono")),
    ("comboword", dict(bold=1, italic=1, colour=rgb(0x800080), size=14)),
    ("Plain start", dict(bold=0, italic=0, underline=0, strike=0, caps=0, offset="0", size=12,
                         font="Liberation Serif", colour=0)),
]

LANGUAGES_DOC = [
    [("English: The quick brown fox.", {})],
    [("Deutsch: Größenänderung der Übersetzung.", {})],
    [("Français : l’œuvre « naïve » coûte 5 €.", {})],
    [("Ελληνικά: Καλημέρα κόσμε.", {})],
    [("Русский: Съешь же ещё этих мягких французских булок.", {})],
    [("العربية: مرحبا بالعالم", {})],
    [("עברית: שלום עולם", {})],
    [("日本語: 日本語のテキストとカタカナ。", {})],
    [("中文: 简体中文和繁體中文。", {})],
    [("한국어: 한국어 텍스트입니다.", {})],
    [("Polski: Zażółć gęślą jaźń. Türkçe: İstanbul’da ğ ş.", {})],
    [("Emoji outside the BMP: 😀 🚀 𝄞.", {})],
]

LANGUAGES_EXPECT = [
    ("Größenänderung", dict(bold=0)),
    ("Καλημέρα", dict(italic=0)),
    ("булок", dict(bold=0)),
]

IMPRESS_BOXES = {
    "impress-title": [
        [("Quarterly ", {}), ("Results", merge(BOLD, colour(0xC00000))), (" 2024", {})],
        [("Growth of ", {}), ("twelve", ITALIC), (" percent", {}), "line", ("in all regions", UNDERLINE)],
    ],
    "impress-effects": [
        [("shadowtext", SHADOW), (" ", {}), ("embosstext", EMBOSS), (" ", {}), ("strikedtext", STRIKE)],
        [("Area in m", {}), ("two", SUPER), (" and CO", {}), ("second", SUB), (" levels", {})],
        [("bigtext", size(28)), (" ", {}), ("monotext", font("Liberation Mono")), (" ", {}),
         ("Ελληνικά και русский", {})],
    ],
}

IMPRESS_EXPECT = {
    "impress-title": [
        ("Results", dict(bold=1, colour=rgb(0xC00000))),
        ("twelve", dict(italic=1, bold=0)),
        ("in all regions", dict(underline=1)),
        ("Quarterly", dict(bold=0, italic=0)),
    ],
    "impress-effects": [
        # Impress copies shadowed text without \shad, so the RTF carries no shadow to check.
        ("embosstext", dict(emboss=1)),
        ("strikedtext", dict(strike=1)),
        ("two", dict(offset="+")),
        ("second", dict(offset="-")),
        ("bigtext", dict(size=28)),
        ("monotext", dict(font="Liberation Mono")),
    ],
}

# Expectations for the tool sources in sources/.
PANDOC_EXPECT = [
    ("strongword", dict(bold=1)),
    ("emphasisword", dict(italic=1)),
    ("struckword", dict(strike=1)),
    ("upword", dict(offset="+")),
    ("downword", dict(offset="-")),
    ("linkword", dict(underline=1)),
    ("codeword", dict(font="Courier")),
]

ABIWORD_HTML_EXPECT = [
    ("boldword", dict(bold=1)),
    ("italicword", dict(italic=1)),
    ("underlinedword", dict(underline=1)),
    ("strikeword", dict(strike=1)),
    ("superword", dict(offset="+")),
    ("subword", dict(offset="-")),
    ("redword", dict(colour=rgb(0xFF0000))),
]

ABIWORD_FORMATS_EXPECT = [
    ("boldword", dict(bold=1, italic=0)),
    ("italicword", dict(italic=1)),
    ("underlinedword", dict(underline=1)),
    ("strikeword", dict(strike=1)),
    ("superword", dict(offset="+")),
    ("subword", dict(offset="-")),
    ("redword", dict(colour=rgb(0xFF0000))),
    ("bigword", dict(size=18)),
    ("monoword", dict(font="Liberation Mono")),
]

LATEX_EXPECT = [
    ("boldword", dict(bold=1)),
    ("italicword", dict(italic=1)),
    ("underlinedword", dict(underline=1)),
    ("superword", dict(offset="+")),
    ("subword", dict(offset="-")),
]

ENSCRIPT_EXPECT = [
    ("return", dict(bold=1, font="Courier New")),
    ("comment", dict(italic=1)),
]


def png_bytes():
    """A small red-and-blue PNG, made without any imaging library."""
    width, height = 4, 4
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(b"\xff\x00\x00" if (x + y) % 2 else b"\x00\x00\xff" for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


# ---- LibreOffice ------------------------------------------------------------------------------

class Office:
    def __init__(self, work):
        self.work = work
        self.pipe = "rtffixtures%d" % os.getpid()
        profile = url(os.path.join(work, "profile"))
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "-env:UserInstallation=" + profile, "--accept=pipe,name=%s;urp;" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + 60
        while True:
            try:
                self.ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if time.time() > deadline or self.process.poll() is not None:
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.3)
        self.smgr = self.ctx.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def new(self, kind):
        return self.desktop.loadComponentFromURL("private:factory/" + kind, "_blank", 0, (prop("Hidden", True),))

    def text_export(self, rtf_path, txt_path):
        doc = self.desktop.loadComponentFromURL(url(rtf_path), "_blank", 0,
                                                (prop("Hidden", True), prop("FilterName", "Rich Text Format")))
        doc.storeToURL(url(txt_path), (prop("FilterName", "Text (encoded)"), prop("FilterOptions", "UTF8")))
        doc.close(True)

    def graphic(self, path):
        provider = self.smgr.createInstanceWithContext("com.sun.star.graphic.GraphicProvider", self.ctx)
        return provider.queryGraphic((prop("URL", url(path)),))

    def copy_rich_text(self, doc):
        """What the clipboard receives as RTF when the user copies the selection."""
        frame = doc.CurrentController.Frame
        dispatcher = self.smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", self.ctx)
        dispatcher.executeDispatch(frame, ".uno:Copy", "", 0, ())
        clipboard = self.smgr.createInstanceWithContext("com.sun.star.datatransfer.clipboard.SystemClipboard", self.ctx)
        contents = clipboard.getContents()
        for flavour in contents.getTransferDataFlavors():
            if flavour.MimeType.startswith("text/rtf"):
                data = contents.getTransferData(flavour)
                return bytes(data.value if hasattr(data, "value") else data)
        raise RuntimeError("no RTF on the clipboard")

    def dispatch(self, doc, command):
        dispatcher = self.smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", self.ctx)
        dispatcher.executeDispatch(doc.CurrentController.Frame, command, "", 0, ())


def write_runs(text, paragraphs):
    cursor = text.createTextCursor()
    cursor.gotoEnd(False)
    for number, paragraph in enumerate(paragraphs):
        if number > 0:
            text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
        for run in paragraph:
            if run == "line":
                text.insertControlCharacter(cursor, LINE_BREAK, False)
                continue
            if run == "tab":
                run = ("\t", {})
            content, attributes = run
            text.insertString(cursor, content, False)
            cursor.goLeft(len(content.encode("utf-16-le")) // 2, True)
            for name, value in merge(PLAIN, attributes).items():
                cursor.setPropertyValue(name, value)
            cursor.collapseToEnd()
    return cursor


def writer_document(office, paragraphs):
    doc = office.new("swriter")
    write_runs(doc.Text, paragraphs)
    return doc


def writer_structure(office, work):
    """Tables, lists, fields, a picture and a footnote."""
    doc = office.new("swriter")
    text = doc.Text
    cursor = write_runs(text, [[("Structures follow: a table, lists, fields and a picture.", {})]])
    text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
    table = doc.createInstance("com.sun.star.text.TextTable")
    table.initialize(3, 2)
    text.insertTextContent(cursor, table, False)
    for cell, content in {"A1": "Term", "B1": "Meaning", "A2": "cellalpha", "B2": "cellbeta",
                          "A3": "Ελληνικά", "B3": "日本語"}.items():
        table.getCellByName(cell).setString(content)
    cursor.gotoEnd(False)
    for item in ["bulletone", "bullettwo"]:
        text.insertString(cursor, item, False)
        cursor.NumberingStyleName = "List 1"
        text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
    for item in ["numberone", "numbertwo"]:
        text.insertString(cursor, item, False)
        cursor.NumberingStyleName = "Numbering 123"
        text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
    cursor.NumberingStyleName = ""
    text.insertString(cursor, "Visit ", False)
    text.insertString(cursor, "linkword", False)
    cursor.goLeft(len("linkword"), True)
    cursor.HyperLinkURL = "https://example.org/"
    cursor.collapseToEnd()
    cursor.HyperLinkURL = ""
    text.insertString(cursor, " on page ", False)
    field = doc.createInstance("com.sun.star.text.TextField.PageNumber")
    field.NumberingType = 4
    field.SubType = uno.Enum("com.sun.star.text.PageNumberType", "CURRENT")
    text.insertTextContent(cursor, field, False)
    text.insertString(cursor, ". A picture ", False)
    png = os.path.join(work, "picture.png")
    with open(png, "wb") as f:
        f.write(png_bytes())
    picture = doc.createInstance("com.sun.star.text.TextGraphicObject")
    picture.Graphic = office.graphic(png)
    picture.AnchorType = uno.Enum("com.sun.star.text.TextContentAnchorType", "AS_CHARACTER")
    picture.Size = Size(500, 500)
    text.insertTextContent(cursor, picture, False)
    text.insertString(cursor, " sits inline, and a note", False)
    note = doc.createInstance("com.sun.star.text.Footnote")
    text.insertTextContent(cursor, note, False)
    note.setString("The footnote text is not part of the body.")
    cursor.gotoEnd(False)
    text.insertString(cursor, " follows.", False)
    text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
    text.insertString(cursor, "Last paragraph.", False)
    return doc


def impress_box(office, paragraphs):
    doc = office.new("simpress")
    page = doc.DrawPages.getByIndex(0)
    shape = doc.createInstance("com.sun.star.drawing.TextShape")
    page.add(shape)
    shape.Size = Size(16000, 6000)
    shape.Position = Point(1000, 1000)
    write_runs(shape.Text, paragraphs)
    doc.CurrentController.select(shape)
    # Enter the text box, select its text and copy it, as a user would.
    office.dispatch(doc, ".uno:Text")
    office.dispatch(doc, ".uno:SelectAll")
    rtf = office.copy_rich_text(doc)
    doc.close(True)
    return rtf


# ---- output -----------------------------------------------------------------------------------

def write_expect(path, expectations):
    with open(path, "w", encoding="utf-8") as f:
        for find, attributes in expectations:
            fields = [find] + ["%s=%s" % (k, v) for k, v in attributes.items()]
            f.write("\t".join(fields) + "\n")


def run(command, **kwargs):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **kwargs)


def main():
    sources, out = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="rtf-fixtures-")
    made = {}  # fixture name -> expectations
    office = Office(work)
    try:
        for name, paragraphs, expect in [("writer-formats", FORMATS_DOC, FORMATS_EXPECT),
                                         ("writer-languages", LANGUAGES_DOC, LANGUAGES_EXPECT)]:
            doc = writer_document(office, paragraphs)
            doc.storeToURL(url(os.path.join(out, name + ".rtf")), (prop("FilterName", "Rich Text Format"),))
            doc.storeToURL(url(os.path.join(work, name + ".odt")), (prop("FilterName", "writer8"),))
            doc.close(True)
            made[name] = expect
        doc = writer_structure(office, work)
        doc.storeToURL(url(os.path.join(out, "writer-structure.rtf")), (prop("FilterName", "Rich Text Format"),))
        doc.close(True)
        made["writer-structure"] = [("linkword", dict(bold=0)), ("cellalpha", dict(bold=0))]
        for name, paragraphs in IMPRESS_BOXES.items():
            with open(os.path.join(out, name + ".rtf"), "wb") as f:
                f.write(impress_box(office, paragraphs))
            made[name] = IMPRESS_EXPECT[name]

        run(["pandoc", "-s", "-f", "markdown", "-t", "rtf", "-o", os.path.join(out, "pandoc-sample.rtf"),
             os.path.join(sources, "pandoc-sample.md")])
        made["pandoc-sample"] = PANDOC_EXPECT
        run(["abiword", "--to=rtf", "-o", os.path.join(out, "abiword-html.rtf"), os.path.join(sources, "abiword-sample.html")])
        made["abiword-html"] = ABIWORD_HTML_EXPECT
        run(["abiword", "--to=rtf", "-o", os.path.join(out, "abiword-formats.rtf"), os.path.join(work, "writer-formats.odt")])
        made["abiword-formats"] = ABIWORD_FORMATS_EXPECT
        shutil.copy(os.path.join(sources, "latex-sample.tex"), work)
        run(["latex2rtf", "-o", os.path.join(out, "latex2rtf-sample.rtf"), "latex-sample.tex"], cwd=work,
            stderr=subprocess.DEVNULL)
        made["latex2rtf-sample"] = LATEX_EXPECT
        run(["enscript", "--quiet", "--language=rtf", "--highlight=c", "--color", "--encoding=latin1",
             "-o", os.path.join(out, "enscript-sample.rtf"), os.path.join(sources, "enscript-sample.c")])
        made["enscript-sample"] = ENSCRIPT_EXPECT

        for name, expect in made.items():
            office.text_export(os.path.join(out, name + ".rtf"), os.path.join(out, name + ".txt"))
            write_expect(os.path.join(out, name + ".expect"), expect)
            print("fixture", name)
    finally:
        office.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
