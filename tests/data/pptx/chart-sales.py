#!/usr/bin/env python3
# Writes chart-sales.pptx: one slide with a title and a bar chart whose data lives in an embedded
# workbook, as office programs write them. The chart has a formatted title ("Sales"), two series
# whose names ("Free Users", "Paid Users") and three categories ("North", "South", "West") are
# cached in the chart from the workbook's cells, shared strings there; the chart and a shape
# beside it have alternative texts.
# Usage: chart-sales.py OUT.pptx
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from deckparts import NS, XML, rels, theme, content_types, write_zip, zipped  # noqa: E402

C = 'xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"'
OFFICE = "application/vnd.openxmlformats-officedocument."
SHEET = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"

categories = ["North", "South", "West"]
series = [("Free Users", [120, 95, 60]), ("Paid Users", [40, 35, 22])]


def tree(shapes):
    return ('<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>' + shapes +
            "</p:spTree>")


def placeholder(id, name, ph, text=""):
    body = '<a:p><a:r><a:rPr lang="en-US"/><a:t>%s</a:t></a:r></a:p>' % text if text else "<a:p/>"
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr><p:nvPr>%s</p:nvPr></p:nvSpPr>'
            '<p:spPr><a:xfrm><a:off x="457200" y="274638"/><a:ext cx="8229600" cy="1143000"/></a:xfrm></p:spPr>'
            '<p:txBody><a:bodyPr/><a:lstStyle/>%s</p:txBody></p:sp>' % (id, name, ph, body))


master = (XML + "<p:sldMaster " + NS + "><p:cSld>" + tree(placeholder(2, "Title Placeholder 1", '<p:ph type="title"/>')) +
          '</p:cSld><p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" '
          'accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>'
          '<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst><p:txStyles>'
          '<p:titleStyle><a:lvl1pPr><a:defRPr sz="3600"/></a:lvl1pPr></p:titleStyle><p:bodyStyle><a:lvl1pPr><a:defRPr sz="2400"/>'
          '</a:lvl1pPr></p:bodyStyle><p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"/></a:lvl1pPr></p:otherStyle></p:txStyles></p:sldMaster>')
layout = (XML + "<p:sldLayout " + NS + ' type="titleOnly" preserve="1"><p:cSld name="Title Only">' +
          tree(placeholder(2, "Title 1", '<p:ph type="title"/>')) + "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>")

chart_frame = ('<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="3" name="Users Chart" descr="Users by region and plan" '
               'title="User chart"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>'
               '<p:xfrm><a:off x="457200" y="1600200"/><a:ext cx="6400800" cy="4572000"/></p:xfrm><a:graphic>'
               '<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart ' + C +
               ' r:id="rId2"/></a:graphicData></a:graphic></p:graphicFrame>')
note = ('<p:sp><p:nvSpPr><p:cNvPr id="4" name="Legend Note" descr="A note on the figures"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr>'
        '<p:spPr><a:xfrm><a:off x="7010400" y="1600200"/><a:ext cx="1676400" cy="914400"/></a:xfrm><a:prstGeom prst="rect">'
        '<a:avLst/></a:prstGeom></p:spPr><p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang="en-US" sz="1200"/>'
        '<a:t>Figures in thousands.</a:t></a:r></a:p></p:txBody></p:sp>')
slide = (XML + "<p:sld " + NS + "><p:cSld>" + tree(placeholder(2, "Title 1", '<p:ph type="title"/>', "Users by plan") + chart_frame + note) +
         "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>")


def column(n):
    return "ABCDEFGHIJ"[n]


def string_cache(formula, values):
    points = "".join('<c:pt idx="%d"><c:v>%s</c:v></c:pt>' % (i, v) for i, v in enumerate(values))
    return '<c:strRef><c:f>%s</c:f><c:strCache><c:ptCount val="%d"/>%s</c:strCache></c:strRef>' % (formula, len(values), points)


def number_cache(formula, values):
    points = "".join('<c:pt idx="%d"><c:v>%s</c:v></c:pt>' % (i, v) for i, v in enumerate(values))
    return ('<c:numRef><c:f>%s</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val="%d"/>%s</c:numCache></c:numRef>'
            % (formula, len(values), points))


last = len(categories) + 1
ser = ""
for n, (name, values) in enumerate(series):
    col = column(n + 1)
    ser += ('<c:ser><c:idx val="%d"/><c:order val="%d"/><c:tx>%s</c:tx><c:cat>%s</c:cat><c:val>%s</c:val></c:ser>' %
            (n, n, string_cache("Sheet1!$%s$1" % col, [name]), string_cache("Sheet1!$A$2:$A$%d" % last, categories),
             number_cache("Sheet1!$%s$2:$%s$%d" % (col, col, last), values)))
chart = (XML + '<c:chartSpace ' + C + ' xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
         'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><c:chart>'
         '<c:title><c:tx><c:rich><a:bodyPr/><a:lstStyle/><a:p><a:pPr><a:defRPr sz="1400" b="1"/></a:pPr><a:r><a:rPr lang="en-US"/>'
         '<a:t>Sales</a:t></a:r></a:p></c:rich></c:tx><c:overlay val="0"/></c:title><c:autoTitleDeleted val="0"/><c:plotArea><c:layout/>'
         '<c:barChart><c:barDir val="col"/><c:grouping val="clustered"/><c:varyColors val="0"/>' + ser +
         '<c:axId val="1"/><c:axId val="2"/></c:barChart>'
         '<c:catAx><c:axId val="1"/><c:scaling><c:orientation val="minMax"/></c:scaling><c:delete val="0"/><c:axPos val="b"/>'
         '<c:crossAx val="2"/></c:catAx><c:valAx><c:axId val="2"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
         '<c:delete val="0"/><c:axPos val="l"/><c:crossAx val="1"/></c:valAx></c:plotArea><c:legend><c:legendPos val="r"/>'
         '</c:legend><c:plotVisOnly val="1"/></c:chart><c:externalData r:id="rId1"><c:autoUpdate val="0"/></c:externalData>'
         '</c:chartSpace>')

# The workbook: names and categories as shared strings, numbers as numbers.
strings = [name for name, _ in series] + categories
shared = {text: i for i, text in enumerate(strings)}


def cell(ref, value):
    if isinstance(value, str):
        return '<c r="%s" t="s"><v>%d</v></c>' % (ref, shared[value])
    return '<c r="%s"><v>%s</v></c>' % (ref, value)


rows = '<row r="1"><c r="A1"></c>' + "".join(
    cell("%s1" % column(n + 1), name) for n, (name, _) in enumerate(series)) + "</row>"
for i, category in enumerate(categories):
    rows += '<row r="%d">' % (i + 2) + cell("A%d" % (i + 2), category) + "".join(
        cell("%s%d" % (column(n + 1), i + 2), values[i]) for n, (_, values) in enumerate(series)) + "</row>"
workbook = zipped({
    "[Content_Types].xml": content_types([
        ("xl/workbook.xml", OFFICE + "spreadsheetml.sheet.main+xml"), ("xl/worksheets/sheet1.xml", OFFICE + "spreadsheetml.worksheet+xml"),
        ("xl/sharedStrings.xml", OFFICE + "spreadsheetml.sharedStrings+xml")]),
    "_rels/.rels": rels(("rId1", "officeDocument", "xl/workbook.xml")),
    "xl/workbook.xml": XML + '<workbook xmlns="%s" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                             '<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>' % SHEET,
    "xl/_rels/workbook.xml.rels": rels(("rId1", "worksheet", "worksheets/sheet1.xml"), ("rId2", "sharedStrings", "sharedStrings.xml")),
    "xl/worksheets/sheet1.xml": XML + '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (SHEET, rows),
    "xl/sharedStrings.xml": XML + '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>' % (
        SHEET, len(strings), len(strings), "".join("<si><t>%s</t></si>" % s for s in strings)),
})

presentation = (XML + "<p:presentation " + NS + '><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>'
                '<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/>'
                '<p:notesSz cx="6858000" cy="9144000"/></p:presentation>')
write_zip(sys.argv[1], {
    "[Content_Types].xml": content_types([
        ("ppt/presentation.xml", OFFICE + "presentationml.presentation.main+xml"),
        ("ppt/slideMasters/slideMaster1.xml", OFFICE + "presentationml.slideMaster+xml"),
        ("ppt/slideLayouts/slideLayout1.xml", OFFICE + "presentationml.slideLayout+xml"),
        ("ppt/slides/slide1.xml", OFFICE + "presentationml.slide+xml"), ("ppt/theme/theme1.xml", OFFICE + "theme+xml"),
        ("ppt/charts/chart1.xml", OFFICE + "drawingml.chart+xml")], [("xlsx", OFFICE + "spreadsheetml.sheet")]),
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
    "ppt/slides/_rels/slide1.xml.rels": rels(("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"), ("rId2", "chart", "../charts/chart1.xml")),
    "ppt/charts/chart1.xml": chart,
    "ppt/charts/_rels/chart1.xml.rels": rels(("rId1", "package", "../embeddings/Microsoft_Excel_Worksheet1.xlsx")),
    "ppt/embeddings/Microsoft_Excel_Worksheet1.xlsx": workbook,
    "ppt/theme/theme1.xml": theme,
})
