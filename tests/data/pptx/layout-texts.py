#!/usr/bin/env python3
# Writes layout-texts.pptx: two slide masters, each with layouts, whose pages hold texts of their
# own besides the prompts of empty placeholders: text boxes on a master and on layouts, a footer
# placeholder with real text on a layout, and a text box on the second master's title layout.
# The prompts ("Click to edit Master title style") must never be offered; every other text must.
# Usage: layout-texts.py OUT.pptx
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from deckparts import NS, XML, content_types, rels, theme, write_zip  # noqa: E402


def shape(id, name, body, placeholder="", y=457200):
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr/><p:nvPr>%s</p:nvPr></p:nvSpPr>'
            '<p:spPr><a:xfrm><a:off x="457200" y="%d"/><a:ext cx="8229600" cy="685800"/></a:xfrm>'
            '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr>'
            '<p:txBody><a:bodyPr/><a:lstStyle/>%s</p:txBody></p:sp>' % (id, name, placeholder, y, body))


def text(*paragraphs):
    return "".join('<a:p><a:r><a:rPr lang="en-US"/><a:t>%s</a:t></a:r></a:p>' % p for p in paragraphs)


def tree(*shapes):
    return ('<p:cSld%s><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>'
            + "".join(shapes[1:]) + "</p:spTree></p:cSld>") % (' name="%s"' % shapes[0] if shapes[0] else "")


TITLE = '<p:ph type="title"/>'
BODY = '<p:ph idx="1"/>'
FOOTER = '<p:ph type="ftr" sz="quarter" idx="11"/>'
PROMPT = text("Click to edit Master title style")
CLRMAP = ('<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" '
          'accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>')


def master(name, layout_numbers, *shapes):
    ids = "".join('<p:sldLayoutId id="%d" r:id="rId%d"/>' % (2147483648 + n, i + 1) for i, n in enumerate(layout_numbers))
    return (XML + "<p:sldMaster " + NS + ">" + tree(name, *shapes) + CLRMAP + "<p:sldLayoutIdLst>" + ids +
            "</p:sldLayoutIdLst></p:sldMaster>")


def layout(kind, name, *shapes):
    return (XML + "<p:sldLayout " + NS + ' type="%s" preserve="1">' % kind + tree(name, *shapes) +
            "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>")


def slide(*shapes):
    return XML + "<p:sld " + NS + ">" + tree("", *shapes) + "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>"


masters = {
    1: master("Main Master", [1, 2, 3],
              shape(2, "Title Placeholder 1", PROMPT, TITLE),
              shape(3, "Master Note", text("Made with the main master"), y=5943600)),
    2: master("Second Master", [4],
              shape(2, "Title Placeholder 1", PROMPT, TITLE),
              shape(3, "Draft Mark", text("Draft for review"), y=5943600)),
}
layouts = {
    1: layout("title", "Title Slide", shape(2, "Title 1", PROMPT, TITLE), shape(3, "Badge", text("Opening words"), y=3657600)),
    2: layout("obj", "Title and Content", shape(2, "Title 1", PROMPT, TITLE),
              shape(3, "Content Placeholder 2", text("Click to edit Master text styles"), BODY, 1600200),
              shape(4, "Notice", text("Internal use only", "Please do not forward"), y=5029200),
              shape(5, "Footer Placeholder 3", text("Company footer"), FOOTER, 6172200)),
    3: layout("secHead", "Section Header", shape(2, "Title 1", PROMPT, TITLE),
              shape(3, "Banner", text("A new chapter"), y=3657600)),
    4: layout("title", "Title Slide", shape(2, "Title 1", PROMPT, TITLE), shape(3, "Badge", text("Second opening"), y=3657600)),
}
layout_master = {1: 1, 2: 1, 3: 1, 4: 2}
slides = {
    1: (2, slide(shape(2, "Title 1", text("Quarterly results"), TITLE))),
    2: (4, slide(shape(2, "Title 1", text("Appendix"), TITLE))),
}

presentation = (XML + "<p:presentation " + NS + '><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/>'
                '<p:sldMasterId id="2147483653" r:id="rId2"/></p:sldMasterIdLst>'
                '<p:sldIdLst><p:sldId id="256" r:id="rId3"/><p:sldId id="257" r:id="rId4"/></p:sldIdLst>'
                '<p:sldSz cx="9144000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>')
ML = "application/vnd.openxmlformats-officedocument.presentationml."
overrides = ([("ppt/presentation.xml", ML + "presentation.main+xml"),
              ("ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml")] +
             [("ppt/slideMasters/slideMaster%d.xml" % n, ML + "slideMaster+xml") for n in masters] +
             [("ppt/slideLayouts/slideLayout%d.xml" % n, ML + "slideLayout+xml") for n in layouts] +
             [("ppt/slides/slide%d.xml" % n, ML + "slide+xml") for n in slides])

parts = {
    "[Content_Types].xml": content_types(overrides),
    "_rels/.rels": rels(("rId1", "officeDocument", "ppt/presentation.xml")),
    "ppt/presentation.xml": presentation,
    "ppt/_rels/presentation.xml.rels": rels(("rId1", "slideMaster", "slideMasters/slideMaster1.xml"),
                                            ("rId2", "slideMaster", "slideMasters/slideMaster2.xml"),
                                            ("rId3", "slide", "slides/slide1.xml"), ("rId4", "slide", "slides/slide2.xml"),
                                            ("rId5", "theme", "theme/theme1.xml")),
    "ppt/theme/theme1.xml": theme,
}
for n, body in masters.items():
    own = [n2 for n2, m in layout_master.items() if m == n]
    parts["ppt/slideMasters/slideMaster%d.xml" % n] = body
    parts["ppt/slideMasters/_rels/slideMaster%d.xml.rels" % n] = rels(
        *[("rId%d" % (i + 1), "slideLayout", "../slideLayouts/slideLayout%d.xml" % l) for i, l in enumerate(own)],
        ("rId%d" % (len(own) + 1), "theme", "../theme/theme1.xml"))
for n, body in layouts.items():
    parts["ppt/slideLayouts/slideLayout%d.xml" % n] = body
    parts["ppt/slideLayouts/_rels/slideLayout%d.xml.rels" % n] = rels(
        ("rId1", "slideMaster", "../slideMasters/slideMaster%d.xml" % layout_master[n]))
for n, (on, body) in slides.items():
    parts["ppt/slides/slide%d.xml" % n] = body
    parts["ppt/slides/_rels/slide%d.xml.rels" % n] = rels(("rId1", "slideLayout", "../slideLayouts/slideLayout%d.xml" % on))
write_zip(sys.argv[1], parts)
