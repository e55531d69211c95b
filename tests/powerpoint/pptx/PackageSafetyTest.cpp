// Hostile and broken packages: each is refused with a message that names what is wrong, and
// opening one through the program changes no file.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <set>

#include "TestDecks.h"
#include "automation/Error.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/pptx/Deck.h"
#include "powerpoint/pptx/PackageError.h"
#include "support/TestEnvironment.h"

using powerpoint::pptx::Deck;
using powerpoint::pptx::PackageError;
using powerpoint::pptx::PackageLimits;
using pptxtest::Parts;

namespace {

// Each search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, since an empty string is found at every position and the loop
// would never end. Text without `from` comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// The one-slide deck whose presentation lists `count` slides, every entry naming slide 1.
std::string ListingSlideOne(std::size_t count) {
    Parts parts = pptxtest::PlainDeck(1);
    std::string ids;
    // The ids count up from 256, so only the slide behind rId10 repeats, not the entry's own id.
    // The rows use counts on both sides of the default bound: 100000 entries pass the count and
    // are refused for the repeated slide, 100001 are refused for their number, although they
    // repeat the slide too.
    for (std::size_t i = 0; i < count; ++i) ids += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rId10\"/>";
    std::string& presentation = parts["ppt/presentation.xml"];
    const std::size_t from = presentation.find("<p:sldIdLst>"), to = presentation.find("</p:sldIdLst>");
    // The replaced range ends before the closing tag, which stays in place, so the new text brings
    // only the opening tag and the entries.
    presentation.replace(from, to - from, "<p:sldIdLst>" + ids);
    return pptxtest::Zip(parts);
}

// One row of the table, run straight against Deck and, when its limits are the default ones,
// through the program as well. The name serves as the test's name and as a file name, so it keeps
// to letters and digits and must be unique.
struct HostileCase {
    std::string name;
    // A function rather than the bytes themselves, because Cases() runs both when the tests are
    // registered and inside HostileFile. The large packages are then built only when their row is
    // tried.
    std::function<std::string()> bytes;
    // Looked for as a part of the error text, so a row can leave out what varies, such as the
    // number of entries in "entries, more than 5".
    std::string message;  // what the error says
    PackageLimits limits = PackageLimits();
};

// Applies one change to an otherwise readable one-slide deck, so that the refusal comes from that
// change. A row that passes an empty change relies on its lowered limits instead.
std::string Changed(const std::function<void(Parts&)>& change) {
    Parts parts = pptxtest::PlainDeck(1);
    change(parts);
    return pptxtest::Zip(parts);
}

// The deck with one part stored encrypted, as zip tools write password-protected entries.
std::string WithEncryptedPart() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_open_from_source takes over the source and zip_close releases it. This extra reference
    // keeps the buffer alive, so the finished archive can be read out of it afterwards.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // libzip reads the entry data only in zip_close, and the last argument 0 of zip_source_buffer
    // leaves the memory with the caller. The strings must therefore outlive the loop and keep
    // their addresses. A list never moves its elements, whereas a growing vector would move short
    // strings together with their characters.
    std::list<std::string> contents;
    for (const auto& [name, content] : pptxtest::PlainDeck(1)) {
        const std::string& kept = contents.emplace_back(content);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), zip_source_buffer(archive, kept.data(), kept.size(), 0), 0);
        // Only the slide is encrypted. The content types and relationships stay readable, so the
        // reader gets as far as naming this part in its message.
        if (name == "ppt/slides/slide1.xml") zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret");
    }
    // The archive is written into the buffer here, which is why reading it starts only after this
    // call.
    zip_close(archive);
    std::string bytes;
    zip_source_open(buffer);
    char chunk[4096];
    // zip_source_read gives the number of bytes read, 0 at the end and a negative number on an
    // error, and both of the latter end the loop. The last chunk is usually shorter than 4096
    // bytes, so n and not the chunk size is appended.
    for (zip_int64_t n; (n = zip_source_read(buffer, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
    zip_source_close(buffer);
    // Gives back the reference taken by zip_source_keep.
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// Builds the table of refused packages. The lowered limits come first, and each is small enough
// for a small deck to exceed it, which spares the tests from building huge files.
std::vector<HostileCase> Cases() {
    PackageLimits fewEntries;
    fewEntries.maxEntries = 5;
    PackageLimits smallParts;
    smallParts.maxPartBytes = 10000;
    PackageLimits smallPackage;
    smallPackage.maxPackageBytes = 5000;
    // The one-slide deck holds more shapes, paragraphs and runs than these allow, and the full
    // deck more than one tag.
    PackageLimits fewShapes;
    fewShapes.maxShapes = 4;
    PackageLimits fewParagraphs;
    fewParagraphs.maxParagraphs = 5;
    PackageLimits fewRuns;
    fewRuns.maxRuns = 3;
    PackageLimits fewTags;
    fewTags.maxTags = 1;
    return {
        {"NotAZip", [] { return std::string("This is a plain text file, not a presentation."); }, "the file is not a zip package"},
        {"EmptyFile", [] { return std::string(); }, "the file is not a zip package (too short)"},
        {"TruncatedZip", [] { std::string b = pptxtest::Zip(pptxtest::PlainDeck(1)); return b.substr(0, b.size() / 2); }, "the file is not a zip package"},
        {"NoContentTypes", [] { return Changed([](Parts& p) { p.erase("[Content_Types].xml"); }); }, "the package has no content types part"},
        {"NoPackageRelationships", [] { return Changed([](Parts& p) { p.erase("_rels/.rels"); }); }, "the package has no relationships part"},
        {"MissingMainDocument", [] { return Changed([](Parts& p) { p.erase("ppt/presentation.xml"); }); },
         "the package's main document /ppt/presentation.xml is missing"},
        {"MissingSlide", [] { return Changed([](Parts& p) { p.erase("ppt/slides/slide1.xml"); }); }, "the part /ppt/slides/slide1.xml is missing"},
        {"BrokenSlide", [] { return Changed([](Parts& p) { p["ppt/slides/slide1.xml"].resize(200); }); },
         "the part /ppt/slides/slide1.xml is not well-formed XML"},
        {"BrokenRelationships", [] { return Changed([](Parts& p) { p["ppt/slides/_rels/slide1.xml.rels"] = "<Relationships"; }); },
         "the part /ppt/slides/_rels/slide1.xml.rels is not well-formed XML"},
        {"DocumentType",
         [] {
             return Changed([](Parts& p) {
                 std::string& slide = p["ppt/slides/slide1.xml"];
                 // The declaration goes in front of the root element, the only place where XML
                 // allows it. The slide stays well-formed, and the refusal is about the document
                 // type alone.
                 slide.insert(slide.find("<p:sld"), "<!DOCTYPE p:sld [<!ENTITY lol \"lol\">]>");
             });
         },
         "the part /ppt/slides/slide1.xml declares a document type, which is refused"},
        {"NestingTooDeep",
         [] {
             return Changed([](Parts& p) {
                 std::string deep;
                 // 300 levels exceed the bound of 256 by themselves, whatever the depth of the
                 // place they are put in. As many closing tags follow, so the depth is the only
                 // thing wrong.
                 for (int i = 0; i < 300; ++i) deep += "<a:x>";
                 for (int i = 0; i < 300; ++i) deep += "</a:x>";
                 std::string& slide = p["ppt/slides/slide1.xml"];
                 slide.insert(slide.find("</p:cSld>"), deep);
             });
         },
         "the part /ppt/slides/slide1.xml nests elements deeper than 256 levels"},
        {"PartAboveSizeBound", [] { return Changed([](Parts& p) { p["ppt/media/big.bin"] = std::string(20000, 'x'); }); },
         "the part /ppt/media/big.bin inflates to 20000 bytes, more than 10000", smallParts},
        {"PackageAboveSizeBound", [] { return Changed([](Parts&) {}); }, "the package inflates to more than 5000 bytes", smallPackage},
        {"InflationRatio", [] { return Changed([](Parts& p) { p["ppt/media/zeros.bin"] = std::string(4u << 20, '\0'); }); },
         "the part /ppt/media/zeros.bin inflates"},
        {"EntryClimbsOut", [] { return Changed([](Parts& p) { p["ppt/../../evil.xml"] = "<x/>"; }); },
         "the entry name \"ppt/../../evil.xml\" is not a part name inside the package"},
        {"AbsoluteEntry", [] { return Changed([](Parts& p) { p["/etc/evil.xml"] = "<x/>"; }); },
         "the entry name \"/etc/evil.xml\" is not a part name inside the package"},
        {"TargetClimbsOut",
         [] {
             return Changed([](Parts& p) {
                 std::string& rels = p["ppt/slides/_rels/slide1.xml.rels"];
                 // Targets are resolved from the folder of the slide, /ppt/slides. The first two
                 // steps up reach the root of the package and the third one leaves it.
                 rels = Replace(rels, "../slideLayouts/slideLayout2.xml", "../../../../etc/passwd");
             });
         },
         "the relationship rId1 of /ppt/slides/slide1.xml names \"../../../../etc/passwd\", which climbs out of the package"},
        {"DuplicateName",
         [] {
             Parts parts = pptxtest::PlainDeck(1);
             // Parts holds one content per name, so the copy is first stored under a name of its
             // own.
             parts["ppt/slides/slideX.xml"] = parts["ppt/slides/slide1.xml"];
             // The name is then changed in the finished zip bytes, wherever the archive repeats
             // it. slideX.xml and slide1.xml have the same length, so the sizes and offsets
             // recorded in the archive still hold.
             return Replace(pptxtest::Zip(parts), "ppt/slides/slideX.xml", "ppt/slides/slide1.xml");
         },
         "the package holds two parts of one name"},
        {"DuplicateNameInOtherCase", [] { return Changed([](Parts& p) { p["PPT/Slides/Slide1.xml"] = p["ppt/slides/slide1.xml"]; }); },
         "the package holds two parts named"},
        {"TooManyEntries", [] { return Changed([](Parts&) {}); }, "entries, more than 5", fewEntries},
        {"EncryptedPart", [] { return WithEncryptedPart(); }, "the part /ppt/slides/slide1.xml is encrypted"},
        {"SlideListedAgain", [] { return ListingSlideOne(100000); }, "the slide /ppt/slides/slide1.xml is listed more than once"},
        {"SlidesAboveBound", [] { return ListingSlideOne(100001); }, "the presentation lists 100001 slides, more than 100000"},
        {"LayoutListedAgain",
         [] {
             return Changed([](Parts& p) {
                 std::string& master = p["ppt/slideMasters/slideMaster1.xml"];
                 // Both layout entries of the master now point to rId1, so the first layout is
                 // listed twice while the entries themselves stay distinct.
                 master = Replace(master, "r:id=\"rId2\"", "r:id=\"rId1\"");
             });
         },
         "the layout /ppt/slideLayouts/slideLayout1.xml is listed more than once"},
        {"ShapesAboveBound", [] { return Changed([](Parts&) {}); }, "the deck holds more than 4 shapes", fewShapes},
        {"ParagraphsAboveBound", [] { return Changed([](Parts&) {}); }, "the deck holds more than 5 paragraphs", fewParagraphs},
        {"RunsAboveBound", [] { return Changed([](Parts&) {}); }, "the deck holds more than 3 runs", fewRuns},
        {"TagsAboveBound", [] { return pptxtest::Zip(pptxtest::FullDeck()); }, "the deck holds more than 1 tags", fewTags},
        {"NotAPresentation", [] { return Changed([](Parts& p) { p["ppt/presentation.xml"] = "<?xml version=\"1.0\"?><document/>"; }); },
         "the main part /ppt/presentation.xml is not a presentation"},
    };
}

// GoogleTest finds this function by the argument's type and prints the row's name instead of the
// raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostilePackage : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePackage, IsRefusedWithItsReason) {
    const HostileCase& row = GetParam();
    try {
        // The constructor does all the reading, so the refusal has to come from this line. Another
        // kind of exception is not caught below and fails the test.
        Deck deck(row.bytes(), row.limits);
        FAIL() << "the package was read";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostilePackage, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The slide bound itself: a deck of as many slides as it allows is read.
TEST(DeckBounds, ADeckAtTheSlideBoundIsRead) {
    PackageLimits threeSlides;
    threeSlides.maxSlides = 3;
    // The same bytes are read under both limits, so only the bound decides: three slides pass a
    // limit of 3 and fail a limit of 2.
    const std::string bytes = pptxtest::Zip(pptxtest::PlainDeck(3));
    Deck deck(bytes, threeSlides);
    // Counted by kind, so places other than slides do not change the result.
    EXPECT_EQ(std::count_if(deck.Places().begin(), deck.Places().end(),
                            [](const auto& place) { return place.kind == powerpoint::pptx::PlaceKind::Slide; }),
              3);
    PackageLimits twoSlides;
    twoSlides.maxSlides = 2;
    try {
        Deck refused(bytes, twoSlides);
        FAIL() << "the deck was read";
    } catch (const PackageError& e) {
        // The whole message is compared here, while the rows of the table match only a part of it.
        EXPECT_STREQ(e.what(), "the presentation lists 3 slides, more than 2");
    }
}

class HostileFile : public testsupport::HeadlessTest {};

// Through Presentations.Open: an automation error that carries the reason, no presentation
// added, and nothing in the folder changed or added.
TEST_F(HostileFile, OpenFailsAndChangesNothing) {
    // One program serves all rows, so a refused file must also leave it able to take the next one.
    auto app = powerpoint::Application::Start();
    for (const HostileCase& row : Cases()) {
        if (!(row.limits == PackageLimits())) continue;  // the program opens with the fixed bounds only
        SCOPED_TRACE(row.name);
        std::set<std::string> before;
        // The listing is taken before the row's file is written and again after it is removed. The
        // two sets match only if opening left nothing else behind, such as a temporary file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir().path())) before.insert(entry.path().string());
        const std::string path = dir().File(row.name + ".pptx");
        const std::string bytes = row.bytes();
        testsupport::WriteFile(path, bytes);
        try {
            app->GetPresentations().Open(path);
            // Does not end the test as FAIL would, so the checks below, the remaining rows and
            // Quit still run.
            ADD_FAILURE() << "opened";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.source(), "PowerPoint");
            EXPECT_NE(e.description().find(row.message), std::string::npos) << e.description();
        }
        EXPECT_EQ(app->GetPresentations().Count(), 0);
        // The sets hold only paths, so a change to the file's content has to be checked on its
        // own.
        EXPECT_EQ(testsupport::ReadFile(path), bytes);
        std::filesystem::remove(path);
        std::set<std::string> after;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir().path())) after.insert(entry.path().string());
        EXPECT_EQ(after, before);
    }
    app->Quit();
}

}  // namespace
