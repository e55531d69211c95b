# What the generated fixtures share: namespaces, relationships, a small theme, the package's
# content types and a zip written the same way every time.
import zipfile

NS = ('xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
      'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"')
XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def rels(*items):
    body = "".join('<Relationship Id="%s" Type="%s%s" Target="%s"/>' % (rid, REL, kind, target) for rid, kind, target in items)
    return XML + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + body + "</Relationships>"


colours = "".join('<a:%s><a:srgbClr val="%s"/></a:%s>' % (name, value, name) for name, value in [
    ("dk1", "000000"), ("lt1", "FFFFFF"), ("dk2", "1F497D"), ("lt2", "EEECE1"), ("accent1", "4F81BD"), ("accent2", "C0504D"),
    ("accent3", "9BBB59"), ("accent4", "8064A2"), ("accent5", "4BACC6"), ("accent6", "F79646"), ("hlink", "0000FF"),
    ("folHlink", "800080")])
fill = '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
line = '<a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>'
theme = (XML + '<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Layers"><a:themeElements>'
         '<a:clrScheme name="Layers">' + colours + '</a:clrScheme><a:fontScheme name="Layers">'
         '<a:majorFont><a:latin typeface="Theme Major"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>'
         '<a:minorFont><a:latin typeface="Theme Minor"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont></a:fontScheme>'
         '<a:fmtScheme name="Layers"><a:fillStyleLst>' + fill * 3 + "</a:fillStyleLst><a:lnStyleLst>" + line * 3 +
         "</a:lnStyleLst><a:effectStyleLst>" + "<a:effectStyle><a:effectLst/></a:effectStyle>" * 3 +
         "</a:effectStyleLst><a:bgFillStyleLst>" + fill * 3 + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>")



def content_types(overrides, defaults=()):
    return (XML + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>' +
            "".join('<Default Extension="%s" ContentType="%s"/>' % item for item in defaults) +
            "".join('<Override PartName="/%s" ContentType="%s"/>' % item for item in overrides) + "</Types>")


def write_zip(path, parts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in parts.items():
            # A fixed date keeps the file the same from one run to the next.
            archive.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), content, zipfile.ZIP_DEFLATED)


def zipped(parts):
    import io
    buffer = io.BytesIO()
    write_zip(buffer, parts)
    return buffer.getvalue()
