#!/usr/bin/python3
"""The yardstick for `pelorin text` and `pelorin pseudo`: the same work done by a plain script
with zipfile and lxml.

    pptx_script.py text DECK.pptx          every paragraph of the slides (in the presentation's
                                           order), their notes pages, the layouts and masters
    pptx_script.py pseudo IN.pptx OUT.pptx every run's text rewritten, the parts that changed
                                           written anew, the others copied, the package saved
"""
import posixpath
import sys
import zipfile

from lxml import etree

A = "http://schemas.openxmlformats.org/drawingml/2006/main"
P = "http://schemas.openxmlformats.org/presentationml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PR = "http://schemas.openxmlformats.org/package/2006/relationships"
NOTES = R + "/notesSlide"
PARAGRAPH = "{%s}p" % A
TEXT = "{%s}t" % A
RUN_TEXT = "{%s}r/{%s}t" % (A, A)


def rels_of(package, part):
    folder, name = posixpath.split(part)
    rels = posixpath.join(folder, "_rels", name + ".rels")
    if rels not in package.NameToInfo:
        return {}
    root = etree.fromstring(package.read(rels))
    return {r.get("Id"): (r.get("Type"), posixpath.normpath(posixpath.join(folder, r.get("Target"))))
            for r in root.iter("{%s}Relationship" % PR)}


def parts_in_order(package):
    """The slides as the presentation lists them, each followed by its notes page; then every
    layout and master of the package."""
    presentation = etree.fromstring(package.read("ppt/presentation.xml"))
    targets = rels_of(package, "ppt/presentation.xml")
    parts = []
    for slide_id in presentation.iter("{%s}sldId" % P):
        slide = targets[slide_id.get("{%s}id" % R)][1]
        parts.append(slide)
        parts.extend(target for kind, target in rels_of(package, slide).values() if kind == NOTES)
    for name in sorted(package.namelist()):
        if name.startswith(("ppt/slideLayouts/slideLayout", "ppt/slideMasters/slideMaster", "ppt/notesMasters/notesMaster",
                            "ppt/handoutMasters/handoutMaster")) and name.endswith(".xml"):
            parts.append(name)
    return parts


def text(path):
    out = []
    with zipfile.ZipFile(path) as package:
        for part in parts_in_order(package):
            root = etree.fromstring(package.read(part))
            for paragraph in root.iter(PARAGRAPH):
                out.append("/%s\t%s\n" % (part, "".join(t.text or "" for t in paragraph.iter(TEXT))))
    sys.stdout.write("".join(out))


ACCENTED = str.maketrans("AEIOUaeiouCcNnYy", "ÀÉÎÕÜàéîõüÇçÑñÝý")


def pseudo(source, target):
    with zipfile.ZipFile(source) as package:
        changed = {}
        for part in parts_in_order(package):
            root = etree.fromstring(package.read(part))
            runs = root.findall(".//" + RUN_TEXT)
            for run in runs:
                run.text = "[" + (run.text or "").translate(ACCENTED) + "]"
            if runs:
                changed[part] = etree.tostring(root, xml_declaration=True, encoding="UTF-8", standalone=True)
        count = 0
        with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as out:
            for info in package.infolist():
                if info.filename in changed:
                    out.writestr(info.filename, changed[info.filename])
                    count += 1
                else:
                    out.writestr(info, package.read(info.filename), compress_type=info.compress_type)
    print("%d parts pseudo-translated into %s" % (count, target))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "text":
        text(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "pseudo":
        pseudo(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
