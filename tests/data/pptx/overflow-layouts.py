#!/usr/bin/env python3
# Writes overflow-layouts.pptx: German texts of growing length in the boxes the overflow check
# must lay out as the presentation program does. Slides 1-6 hold a 2 x 2 table whose lower-left
# cell (wider margins than the defaults) takes the growing text; slides 7-12 a box of a bulleted
# paragraph, a numbered one and one with a first-line indent, each holding the growing text;
# slide 13 the same long text in a rotated box, a plain one and one of stacked letters, and
# slides 14-16 in a box of each kind of vertical text.
# Every run names DejaVu Sans, which the machines the project builds on have.
# Usage: overflow-layouts.py OUT.pptx
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from deckparts import NS, XML, content_types, rels, theme, write_zip  # noqa: E402

WORDS = ("Die Umsätze des dritten Quartals übertrafen unsere Erwartungen deutlich und die Kosten blieben trotz "
         "steigender Preise stabil während neue Märkte in Europa erschlossen wurden und das Team weiter wuchs").split()
COUNTS = [2, 5, 9, 14, 20, 27]
FONT = '<a:latin typeface="DejaVu Sans"/>'


def growing(count):
    return " ".join(WORDS[:count])


def run(text, size=1800):
    return '<a:r><a:rPr lang="de-DE" sz="%d" dirty="0">%s</a:rPr><a:t>%s</a:t></a:r>' % (size, FONT, text)


def paragraph(text, properties="", size=1800):
    return "<a:p>%s%s</a:p>" % (properties, run(text, size))


def frame(id, name, x, y, cx, cy, body, rot=0, body_properties='wrap="square"'):
    rotation = ' rot="%d"' % rot if rot else ""
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr>'
            '<p:spPr><a:xfrm%s><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm>'
            '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr>'
            '<p:txBody><a:bodyPr %s><a:noAutofit/></a:bodyPr><a:lstStyle/>%s</p:txBody></p:sp>'
            % (id, name, rotation, x, y, cx, cy, body_properties, body))


def cell(text, margins=""):
    return ('<a:tc><a:txBody><a:bodyPr/><a:lstStyle/>%s</a:txBody><a:tcPr%s/></a:tc>' % (paragraph(text), margins))


# Columns of 2 and 4 inches, rows of 0.4 inch; the frame is the table's stated size.
COLUMNS = [1828800, 3657600]
ROW = 365760
MARGINS = ' marL="182880" marR="137160" marT="36576" marB="27432"'


def table(text):
    grid = "".join('<a:gridCol w="%d"/>' % w for w in COLUMNS)
    rows = ('<a:tr h="%d">%s%s</a:tr>' % (ROW, cell("Bereich"), cell("Ergebnis")) +
            '<a:tr h="%d">%s%s</a:tr>' % (ROW, cell(text, MARGINS), cell("Umsatz")))
    return ('<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="2" name="Table 1"/><p:cNvGraphicFramePr>'
            '<a:graphicFrameLocks noGrp="1"/></p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr>'
            '<p:xfrm><a:off x="914400" y="914400"/><a:ext cx="%d" cy="%d"/></p:xfrm>'
            '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>'
            '<a:tblPr firstRow="1" bandRow="1"/><a:tblGrid>%s</a:tblGrid>%s</a:tbl></a:graphicData></a:graphic>'
            '</p:graphicFrame>' % (sum(COLUMNS), 2 * ROW, grid, rows))


BULLET = ('<a:pPr marL="457200" indent="-342900"><a:buFont typeface="DejaVu Sans"/><a:buChar char="\u2022"/></a:pPr>')
NUMBERED = ('<a:pPr marL="685800" indent="-457200"><a:buFont typeface="DejaVu Sans"/>'
            '<a:buAutoNum type="arabicPeriod" startAt="9"/></a:pPr>')
FIRST_LINE = '<a:pPr marL="228600" indent="457200"><a:buNone/></a:pPr>'


def bulleted(text):
    # Two numbered paragraphs, so that the second's label is "10." and wider than the first's.
    body = paragraph(text, BULLET) + paragraph("Kosten", NUMBERED) + paragraph(text, NUMBERED) + paragraph(text, FIRST_LINE)
    return frame(2, "Bulleted 1", 914400, 457200, 4572000, 4572000, body)


LONG = growing(27)
# The same text in boxes 288 pt along its lines and 72 pt across them: rotated, plain and
# stacked on one slide, each kind of vertical text on a slide of its own.
slides = [table(growing(n)) for n in COUNTS] + [bulleted(growing(n)) for n in COUNTS] + ["".join([
    frame(2, "Rotated 1", 914400, 914400, 3657600, 914400, paragraph(LONG), rot=5400000),
    frame(3, "Stacked 1", 8046720, 457200, 914400, 3657600, paragraph(LONG), body_properties='wrap="square" vert="wordArtVert"'),
    frame(4, "Plain 1", 914400, 3200400, 3657600, 914400, paragraph(LONG)),
])] + [frame(2, "Vertical %d" % (i + 1), 4114800, 914400, 914400, 3657600, paragraph(LONG),
             body_properties='wrap="square" vert="%s"' % kind) for i, kind in enumerate(["vert", "vert270", "eaVert"])]


def tree(shapes):
    return ('<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>'
            + shapes + "</p:spTree></p:cSld>")


CLRMAP = ('<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" '
          'accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>')
master = (XML + "<p:sldMaster " + NS + ">" + tree("") + CLRMAP +
          '<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>')
layout = (XML + "<p:sldLayout " + NS + ' type="blank" preserve="1">' + tree("") +
          "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>")


def slide(shapes):
    return XML + "<p:sld " + NS + ">" + tree(shapes) + "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>"


numbers = range(1, len(slides) + 1)
presentation = (XML + "<p:presentation " + NS + '><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/>'
                "</p:sldMasterIdLst><p:sldIdLst>" +
                "".join('<p:sldId id="%d" r:id="rId%d"/>' % (255 + n, n + 2) for n in numbers) +
                '</p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>')
ML = "application/vnd.openxmlformats-officedocument.presentationml."
overrides = ([("ppt/presentation.xml", ML + "presentation.main+xml"),
              ("ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml"),
              ("ppt/slideMasters/slideMaster1.xml", ML + "slideMaster+xml"),
              ("ppt/slideLayouts/slideLayout1.xml", ML + "slideLayout+xml")] +
             [("ppt/slides/slide%d.xml" % n, ML + "slide+xml") for n in numbers])
parts = {
    "[Content_Types].xml": content_types(overrides),
    "_rels/.rels": rels(("rId1", "officeDocument", "ppt/presentation.xml")),
    "ppt/presentation.xml": presentation,
    "ppt/_rels/presentation.xml.rels": rels(("rId1", "slideMaster", "slideMasters/slideMaster1.xml"),
                                            ("rId2", "theme", "theme/theme1.xml"),
                                            *[("rId%d" % (n + 2), "slide", "slides/slide%d.xml" % n) for n in numbers]),
    "ppt/theme/theme1.xml": theme,
    "ppt/slideMasters/slideMaster1.xml": master,
    "ppt/slideMasters/_rels/slideMaster1.xml.rels": rels(("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"),
                                                         ("rId2", "theme", "../theme/theme1.xml")),
    "ppt/slideLayouts/slideLayout1.xml": layout,
    "ppt/slideLayouts/_rels/slideLayout1.xml.rels": rels(("rId1", "slideMaster", "../slideMasters/slideMaster1.xml")),
}
for n, shapes in zip(numbers, slides):
    parts["ppt/slides/slide%d.xml" % n] = slide(shapes)
    parts["ppt/slides/_rels/slide%d.xml.rels" % n] = rels(("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"))
write_zip(sys.argv[1], parts)
