#!/usr/bin/env python3
# Writes layered-formats.pptx: one slide whose title and body placeholders state nothing of their
# own, on a layout and a master whose placeholders set the same properties (size, font, colour,
# bold or italic, bullet) differently, above the master's text styles that differ again. Each
# run must show what the nearest of them says: the layout's first-level formatting, the master
# placeholder's second level (the layout says nothing there), the master's text style's third.
# Usage: layered-formats.py OUT.pptx
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from deckparts import NS, XML, rels, theme, write_zip  # noqa: E402

def level(n, size, font, colour, extra="", bullet=""):
    return ('<a:lvl%dpPr marL="%d" indent="-228600">%s<a:defRPr sz="%d"%s><a:solidFill><a:srgbClr val="%s"/></a:solidFill>'
            '<a:latin typeface="%s"/></a:defRPr></a:lvl%dpPr>' % (n, 228600 * n, bullet, size, extra, colour, font, n))


def bullet(char):
    return '<a:buFont typeface="Arial"/><a:buChar char="%s"/>' % char


def shape(id, name, placeholder, body, offset=0):
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr><p:nvPr>%s</p:nvPr></p:nvSpPr>'
            '<p:spPr><a:xfrm><a:off x="457200" y="%d"/><a:ext cx="8229600" cy="1143000"/></a:xfrm></p:spPr>'
            '<p:txBody><a:bodyPr/>%s</p:txBody></p:sp>' % (id, name, placeholder, offset, body))


def tree(shapes):
    return ('<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>' + shapes +
            "</p:spTree>")


def paragraphs(*texts):
    out = ""
    for lvl, text in texts:
        ppr = '<a:pPr lvl="%d"/>' % lvl if lvl else ""
        out += '<a:p>%s<a:r><a:rPr lang="en-US"/><a:t>%s</a:t></a:r></a:p>' % (ppr, text)
    return out


TITLE_PH = '<p:ph type="title"/>'
BODY_PH = '<p:ph type="body" idx="1"/>'

master = (XML + "<p:sldMaster " + NS + "><p:cSld>" + tree(
    shape(2, "Title Placeholder 1", TITLE_PH,
          "<a:lstStyle>" + level(1, 2000, "Master Title Font", "00AA00", ' i="1"') + "</a:lstStyle>" +
          paragraphs((0, "Click to edit the title")), 274638) +
    shape(3, "Text Placeholder 2", BODY_PH,
          "<a:lstStyle>" + level(1, 1000, "Master Body Font", "00AA00", ' i="1"', bullet("-")) +
          level(2, 1100, "Master Second Font", "0000AA", ' b="1"', bullet("+")) + "</a:lstStyle>" +
          paragraphs((0, "First level"), (1, "Second level"), (2, "Third level")), 1600200)) +
    '</p:cSld><p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" '
    'accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>'
    '<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst><p:txStyles>'
    "<p:titleStyle>" + level(1, 4400, "Style Title Font", "AAAAAA") + "</p:titleStyle>"
    "<p:bodyStyle>" + level(1, 3200, "Style Body Font", "AAAAAA", "", bullet("*")) +
    level(2, 2800, "Style Second Font", "AAAAAA") + level(3, 2400, "Style Third Font", "884400", ' u="sng"', bullet("o")) +
    "</p:bodyStyle><p:otherStyle>" + level(1, 1800, "Style Other Font", "000000") + "</p:otherStyle></p:txStyles></p:sldMaster>")

layout = (XML + "<p:sldLayout " + NS + ' type="obj" preserve="1"><p:cSld name="Layered Content">' + tree(
    shape(2, "Title 1", TITLE_PH,
          "<a:lstStyle>" + level(1, 3600, "Layout Title Font", "CC0000", ' b="1"') + "</a:lstStyle>" +
          paragraphs((0, "Click to edit the title")), 274638) +
    shape(3, "Content Placeholder 2", BODY_PH,
          "<a:lstStyle>" + level(1, 2000, "Layout Body Font", "CC0000", ' b="1"', bullet(">")) + "</a:lstStyle>" +
          paragraphs((0, "First level")), 1600200)) +
    "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>")

slide = (XML + "<p:sld " + NS + "><p:cSld>" + tree(
    shape(2, "Title 1", TITLE_PH, "<a:lstStyle/>" + paragraphs((0, "Layers of formatting"))) +
    shape(3, "Content Placeholder 2", BODY_PH,
          "<a:lstStyle/>" + paragraphs((0, "The layout decides this point."), (1, "The master decides this one."),
                                       (2, "The master's text style decides the last.")))) +
    "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>")

presentation = (XML + "<p:presentation " + NS + '><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>'
                '<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/>'
                '<p:notesSz cx="6858000" cy="9144000"/></p:presentation>')

types = (XML + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>' + "".join(
             '<Override PartName="/ppt/%s" ContentType="application/vnd.openxmlformats-officedocument.%s"/>' % item for item in [
                 ("presentation.xml", "presentationml.presentation.main+xml"),
                 ("slideMasters/slideMaster1.xml", "presentationml.slideMaster+xml"),
                 ("slideLayouts/slideLayout1.xml", "presentationml.slideLayout+xml"),
                 ("slides/slide1.xml", "presentationml.slide+xml"), ("theme/theme1.xml", "theme+xml")]) + "</Types>")

parts = {
    "[Content_Types].xml": types,
    "_rels/.rels": rels(("rId1", "officeDocument", "ppt/presentation.xml")),
    "ppt/presentation.xml": presentation,
    "ppt/_rels/presentation.xml.rels": rels(("rId1", "slideMaster", "slideMasters/slideMaster1.xml"), ("rId2", "slide", "slides/slide1.xml"),
                                            ("rId3", "theme", "theme/theme1.xml")),
    "ppt/slideMasters/slideMaster1.xml": master,
    "ppt/slideMasters/_rels/slideMaster1.xml.rels": rels(("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"),
                                                         ("rId2", "theme", "../theme/theme1.xml")),
    "ppt/slideLayouts/slideLayout1.xml": layout,
    "ppt/slideLayouts/_rels/slideLayout1.xml.rels": rels(("rId1", "slideMaster", "../slideMasters/slideMaster1.xml")),
    "ppt/slides/slide1.xml": slide,
    "ppt/slides/_rels/slide1.xml.rels": rels(("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")),
    "ppt/theme/theme1.xml": theme,
}
write_zip(sys.argv[1], parts)
