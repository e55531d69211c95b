// Corvane's objects as the system uses them: through the typed wrappers of CorvaneTypeLib.h
// and late binding by name, with a real memory behind them.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "FullDisk.h"
#include "automation/Activation.h"
#include "automation/Error.h"
#include "automation/RunningObjectTable.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneErrors.h"
#include "corvane/CorvaneTypeLib.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"
#include "support/TestEnvironment.h"

using namespace corvane;
using automation::Ref;
namespace tl = corvane::typelib;

namespace {

// Tests a running Corvane application as a client meets it: find it in the running object table,
// register, take the memory, search with RTF and read the matches, terms and placeables. The
// fixture writes a small memory file before each test, and whatever a test changes in the file,
// the settings or the disk beforehand must be done before the application starts and opens it.
// Result and terms objects are views that follow the memory's latest search, so they may be taken
// before it. Failures are compared by error number through this helper, which gives 0 when the
// call succeeds and lets other exception types through.
int32_t ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const automation::Error& e) {
        return e.number();
    }
    return 0;
}

// The two runs are joined as they are, so the rest has to bring its own leading space: "Open" and
// " the file in the editor".
std::string BoldFirstWordRtf(const std::string& first, const std::string& rest) {
    rtfbox::Document d;
    rtfbox::CharFormat bold;
    bold.bold = true;
    d.Append(first, bold);
    d.Append(rest, rtfbox::CharFormat{});
    rtfbox::RtfWriteOptions options;
    options.exchangeMode = true;
    return rtfbox::WriteRtf(d, options);
}

// Uses the same write options as the bold variant, so that a segment made by one differs from the
// other in its formatting alone.
std::string PlainRtf(const std::string& text) {
    rtfbox::Document d;
    d.Append(text, rtfbox::CharFormat{});
    rtfbox::RtfWriteOptions options;
    options.exchangeMode = true;
    return rtfbox::WriteRtf(d, options);
}

// Comparing the text read back keeps the tests independent of how the RTF writer lays out its
// markup.
std::string TextOfRtf(const std::string& rtf) { return rtfbox::ReadRtf(rtf).Text(); }

// Identical to the source of the fixture's first unit, so a plain search for it scores 100.
constexpr const char* kFirst = "Open the file in the editor";

// Gives each test a fresh memory file of three units and two terms, but no running application: a
// test starts it when its own preparations are done.
class ObjectsTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // An application left registered by an earlier test would be found by GetObject, and the
        // test that expects none to be running would fail.
        automation::RunningObjectTable::Instance().Clear();
        path_ = dir().File("memory.cvm");
        // This handle goes out of scope when SetUp returns, before the application opens the same
        // path.
        auto memory = Memory::Create(path_, "en", "de");
        // Against "Open the file in the editor" these are worth 100, 86 and 75.
        corvanetest::AddAll(*memory, {corvanetest::Unit(kFirst, "Öffnen Sie die Datei im Editor", "20240301T000000Z"),
                                      corvanetest::Unit("Open the files in the editor", "Öffnen Sie die Dateien im Editor",
                                                        "20240201T000000Z"),
                                      corvanetest::Unit("Open the old file in the main editor",
                                                        "Öffnen Sie die alte Datei im Haupteditor", "20240101T000000Z")});
        // "file" is imported before "open" on purpose of order: terms are expected back in the
        // order of the segment, where "Open" comes first.
        memory->ImportTerms({{0, "file", "Datei", "noun", ""}, {0, "open", "öffnen", "verb", ""}});
    }
    void TearDown() override {
        // Some tests quit the application themselves, and the pointer is null until one is
        // started, so both are checked before quitting.
        if (app_ && app_->IsRunning()) app_->Quit();
        automation::RunningObjectTable::Instance().Clear();
    }
    // The application must be running already. Each call registers one more client, so two calls
    // make the client count 2. It sends the default code and so cannot be used where the settings
    // ask for another one.
    tl::CorvaneApplication Attach() {
        // As the system does: attach by class name, register, take the objects.
        Ref<automation::Object> running = automation::GetObject(tl::kApplicationClass);
        automation::CallMethod(*running, "RegisterClient", {automation::Variant(kDefaultClientCode)});
        return tl::CorvaneApplication(running);
    }
    // Settings, write protection and extra units have to be in place before this call for the
    // application to start with them.
    void StartWithMemory() {
        app_ = CorvaneApplication::Start();
        app_->OpenMemory(path_);
    }

    std::string path_;
    // Keeps the application object alive after Quit, so a test can still look at it and TearDown
    // can ask whether it is running.
    Ref<CorvaneApplication> app_;
};

TEST_F(ObjectsTest, AttachRegisterAndReadTheMemoryLateBound) {
    // Run before the application starts, while the table is empty: attaching does not launch one.
    EXPECT_EQ(ErrorOf([] { automation::GetObject(tl::kApplicationClass); }), automation::error::CannotCreateObject);
    app_ = CorvaneApplication::Start();
    tl::CorvaneApplication app = Attach();
    // No memory open: TranslationMemory is Nothing, so reading FileName on it fails.
    automation::Variant memory = automation::GetProperty(*app.object(), "TranslationMemory");
    // Nothing is still an object value, one with a null reference inside. That is why the type
    // check passes and the error comes when a member is used.
    EXPECT_TRUE(memory.IsObject());
    EXPECT_EQ(ErrorOf([&] { automation::GetProperty(automation::Require(memory.ToObject()), "FileName"); }),
              automation::error::ObjectVariableNotSet);
    EXPECT_EQ(ErrorOf([&] { app.TranslationMemory().MatchCount(); }), automation::error::ObjectVariableNotSet);

    app_->OpenMemory(path_);
    // Fetched again, because the variant read before the memory was opened still holds Nothing.
    memory = automation::GetProperty(*app.object(), "TranslationMemory");
    EXPECT_EQ(automation::GetProperty(*memory.ToObject(), "FileName").ToString(), path_);
    EXPECT_EQ(app.TranslationMemory().FileName(), path_);
}

TEST_F(ObjectsTest, OnlyTheConfiguredClientCodeIsAccepted) {
    // Written before the start, and as text. The client below passes the integer 4711 and is
    // accepted, so the two forms have to compare equal.
    headless().settings().Write("Corvane", "Clients", "ClientCode", "4711");
    app_ = CorvaneApplication::Start();
    Ref<automation::Object> running = automation::GetObject(tl::kApplicationClass);
    // Calls RegisterClient directly, because Attach would throw on the refusal.
    EXPECT_EQ(ErrorOf([&] { automation::CallMethod(*running, "RegisterClient", {automation::Variant(kDefaultClientCode)}); }),
              error::ClientRefused);
    EXPECT_EQ(ErrorOf([&] { automation::CallMethod(*running, "RegisterClient", {automation::Variant(int32_t{4711})}); }), 0);
    // The refused attempt left no client behind; counting it would give 2.
    EXPECT_EQ(app_->ClientCount(), 1);
}

TEST_F(ObjectsTest, DetachedAndDisconnectCountClientsAndTheApplicationStays) {
    StartWithMemory();
    // Both wrappers lead to the same application object, which is why the counts below can be read
    // from the one the fixture holds.
    tl::CorvaneApplication a = Attach(), b = Attach();
    a.SetDetached(false);
    b.SetDetached(false);
    EXPECT_EQ(app_->ClientCount(), 2);
    EXPECT_FALSE(app_->Detached());
    a.SetDetached(true);
    a.Disconnect();
    b.SetDetached(true);
    b.Disconnect();
    EXPECT_EQ(app_->ClientCount(), 0);
    EXPECT_TRUE(app_->Detached());
    // With its last client gone the application stays registered, and a new client can attach and
    // find the same memory open.
    EXPECT_TRUE(automation::RunningObjectTable::Instance().IsRunning(tl::kApplicationClass));
    EXPECT_EQ(Attach().TranslationMemory().FileName(), path_);
}

TEST_F(ObjectsTest, SearchAndWalkTheMatchesBothWays) {
    StartWithMemory();
    tl::CorvaneApplication app = Attach();
    tl::CorvaneMemory memory = app.TranslationMemory();
    // Taken before anything is searched, and used for both searches below without being fetched
    // again.
    tl::CorvaneResult result = memory.SearchResult();
    memory.SearchSegment(PlainRtf(kFirst));
    ASSERT_EQ(memory.MatchCount(), 3);
    // A search puts the result on its best match, so the first score is read before any move.
    std::vector<int32_t> scores{result.Score()};
    EXPECT_EQ(TextOfRtf(result.TranslationRTF()), "Öffnen Sie die Datei im Editor");
    // At the first match a step back returns false and leaves the position alone, so the walk
    // below still starts at 100.
    EXPECT_FALSE(result.MovePrevious());
    while (result.MoveNext()) scores.push_back(result.Score());
    EXPECT_EQ(scores, (std::vector<int32_t>{100, 86, 75}));
    // The loop ended on a refused step, which leaves the result on the last match instead of past
    // it.
    EXPECT_EQ(TextOfRtf(result.TranslationRTF()), "Öffnen Sie die alte Datei im Haupteditor");
    EXPECT_FALSE(result.MoveNext());
    EXPECT_EQ(result.Score(), 75);  // nothing moved
    EXPECT_TRUE(result.MovePrevious());
    EXPECT_EQ(result.Score(), 86);

    // The earlier matches are gone. With none to stand on, the result answers with 0, an empty
    // string and false, and raises no error.
    memory.SearchSegment(PlainRtf("Something unrelated entirely"));
    EXPECT_EQ(memory.MatchCount(), 0);
    EXPECT_EQ(result.Score(), 0);
    EXPECT_EQ(result.TranslationRTF(), "");
    EXPECT_FALSE(result.MoveNext());
}

TEST_F(ObjectsTest, FormattingOnlyDifferenceIsNotExact) {
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    // The text equals the first unit's source, which is stored plain, so the bold word alone takes
    // the score from 100 to 99.
    memory.SearchSegment(BoldFirstWordRtf("Open", " the file in the editor"));
    EXPECT_EQ(memory.SearchResult().Score(), 99);
}

// A unit of two lines read from a TMX file (LF) is the same text as the RTF the system sends,
// whether its lines are paragraphs or line breaks, and storing replaces its target.
TEST_F(ObjectsTest, MultiLineSegmentsAreExactWhateverTheLineEnds) {
    // The temporary memory ends with this statement, so the unit is in the file before the
    // application opens it.
    Memory::Open(path_)->Add(corvanetest::Unit("First line\nsecond line", "Erste Zeile\nzweite Zeile"));
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    // The last entry is no RTF at all but plain text with CR LF, and it must be found just the
    // same.
    for (const char* rtf : {"{\\rtf1\\ansi First line\\par second line}", "{\\rtf1\\ansi First line\\line second line}",
                            "{\\rtf1\\ansi First line\\par second line\\par}", "First line\r\nsecond line"}) {
        SCOPED_TRACE(rtf);
        memory.SearchSegment(rtf);
        EXPECT_EQ(result.Score(), 100);
    }
    memory.SearchSegment(PlainRtf("First line\nsecond line"));
    EXPECT_EQ(result.Score(), 100);
    // A store belongs to the segment searched last, here the two-line one that was just found at
    // 100.
    result.StoreTranslation(PlainRtf("Erste\nZweite"));
    // Three units from the fixture and the one added above make 4. The count comes from a second
    // handle on the file while the application still has it open, so a store has to reach the file
    // at once.
    EXPECT_EQ(Memory::Open(path_)->UnitCount(), 4u);  // replaced, not added
    // Formatted the same: the closing paragraph mark changes neither text nor formatting.
    memory.SearchSegment("{\\rtf1\\ansi {\\b First} line\\par second line}");
    result.StoreTranslation(PlainRtf("Erste fett"));
    memory.SearchSegment("{\\rtf1\\ansi {\\b First} line\\line second line\\par}");
    EXPECT_EQ(result.Score(), 100);
    EXPECT_EQ(TextOfRtf(result.TranslationRTF()), "Erste fett");
}

// A near-exact match that differs only in numbers offers the segment's numbers, in German
// style, below 100, and says which it replaced; an ambiguous one is left alone and says why.
TEST_F(ObjectsTest, ANearExactMatchOffersTheSegmentsNumbers) {
    // "5" stands for two different things in the second unit, which makes it the ambiguous one.
    corvanetest::AddAll(*Memory::Open(path_), {corvanetest::Unit("Sales grew by 8% in 2024.", "Der Umsatz wuchs 2024 um 8 %."),
                                              corvanetest::Unit("We sold 5 units in 5 days.", "Wir verkauften 5 St\u00fcck in 5 Tagen.")});
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    memory.SearchSegment(PlainRtf("Sales grew by 15% in 2025."));
    EXPECT_EQ(result.Score(), 99);
    EXPECT_EQ(TextOfRtf(result.TranslationRTF()), "Der Umsatz wuchs 2025 um 15\u00A0%.");
    // The plain text read by name must carry the same replaced numbers as the RTF, otherwise the
    // two ways to a translation would disagree.
    EXPECT_EQ(automation::GetProperty(*result.object(), "TranslationText").ToString(), "Der Umsatz wuchs 2025 um 15\u00A0%.");
    // The old number is quoted as the unit wrote it, with an ordinary space, and the new one with
    // a no-break space.
    EXPECT_EQ(result.NumberNote(), "numbers replaced: 8 % \u2192 15\u00A0%, 2024 \u2192 2025");
    // The 5 that changed to 3 occurs twice in the German sentence, so the stored translation comes
    // back as it is.
    memory.SearchSegment(PlainRtf("We sold 5 units in 3 days."));
    EXPECT_EQ(result.Score(), 99);
    EXPECT_EQ(TextOfRtf(result.TranslationRTF()), "Wir verkauften 5 St\u00fcck in 5 Tagen.");
    EXPECT_EQ(result.NumberNote(), "numbers not replaced: 5 appears more than once");
}

TEST_F(ObjectsTest, StoreReplacesTheExactUnitOrAddsOne) {
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    // The search names the source for the store that follows; without one, a store fails.
    memory.SearchSegment(PlainRtf(kFirst));
    result.StoreTranslation(PlainRtf("Datei öffnen"));
    memory.SearchSegment(PlainRtf(kFirst));
    // A unit added for the same source would have made this 4.
    EXPECT_EQ(memory.MatchCount(), 3);  // replaced, not added
    EXPECT_EQ(TextOfRtf(result.TranslationRTF()), "Datei öffnen");

    memory.SearchSegment(PlainRtf("Close the file"));
    // Nothing exact exists for "Close the file", so this store adds a unit, with its bold first
    // word.
    result.StoreTranslation(BoldFirstWordRtf("Schließen", " Sie die Datei"));
    memory.SearchSegment(PlainRtf("Close the file"));
    EXPECT_EQ(result.Score(), 100);
    EXPECT_TRUE(rtfbox::ReadRtf(result.TranslationRTF()).Format(0).bold);

    EXPECT_TRUE(result.CanAddTranslation());
    // Unlike a store, this adds a second unit for the same source even though an exact one exists,
    // hence the two matches below.
    result.AddTranslation(PlainRtf("Die Datei schließen"));
    memory.SearchSegment(PlainRtf("Close the file"));
    EXPECT_EQ(memory.MatchCount(), 2);
    // Three from the fixture, one stored for the new source and one added beside it. The first
    // store replaced a unit and does not count.
    EXPECT_EQ(Memory::Open(path_)->UnitCount(), 5u);
}

TEST_F(ObjectsTest, ReadOnlyMemoryRefusesWritesWith50001AndStaysUnchanged) {
    // The protection is set through a handle that is gone before the application opens the file,
    // so it has to be kept in the file itself.
    Memory::Open(path_)->SetWriteProtected(true);
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    memory.SearchSegment(PlainRtf(kFirst));
    // Lets a client find out beforehand what the two refused calls below report as an error.
    EXPECT_FALSE(result.CanAddTranslation());
    EXPECT_EQ(ErrorOf([&] { result.StoreTranslation(PlainRtf("anders")); }), automation::error::WriteRefused);
    EXPECT_EQ(ErrorOf([&] { result.AddTranslation(PlainRtf("anders")); }), automation::error::WriteRefused);
    // A segment without an exact match would add a unit instead of replacing one, and that way
    // must be refused too.
    memory.SearchSegment(PlainRtf("Brand new segment"));
    EXPECT_EQ(ErrorOf([&] { result.StoreTranslation(PlainRtf("neu")); }), automation::error::WriteRefused);
    auto reopened = Memory::Open(path_);
    EXPECT_EQ(reopened->UnitCount(), 3u);
    // The count alone would miss a replaced target, so the text of the first unit is compared as
    // well.
    EXPECT_EQ(reopened->store().Unit(1)->target.text, "Öffnen Sie die Datei im Editor");
}

// A memory on a full disk is opened for searching, with the notice the application keeps for
// its user; a store is refused with the write-protection error the editing window knows.
TEST_F(ObjectsTest, AMemoryOnAFullDiskIsSearchedAndRefusesStoresWith50001) {
    corvanetest::FullDisk disk;
    // The disk has to be full before the memory is opened, as the notice comes from opening it.
    disk.SetFull(true);
    StartWithMemory();
    EXPECT_NE(app_->MemoryNotice().find("open for searching only: the disk is full"), std::string::npos)
        << app_->MemoryNotice();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    memory.SearchSegment(PlainRtf(kFirst));
    EXPECT_EQ(result.Score(), 100);
    // Caught by hand because the description matters here and ErrorOf gives just the number.
    // ADD_FAILURE does not leave the test, so the steps after the block still run.
    try {
        result.StoreTranslation(PlainRtf("anders"));
        ADD_FAILURE() << "stored";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), automation::error::WriteRefused);
        EXPECT_NE(e.description().find("the disk is full"), std::string::npos) << e.description();
    }
    // The application lets go of the memory before there is room again, so the count below is of a
    // file opened afresh.
    app_->Quit();
    disk.SetFull(false);
    EXPECT_EQ(Memory::Open(path_)->UnitCount(), 3u);
}

TEST_F(ObjectsTest, NothingSearchedYet) {
    StartWithMemory();
    tl::CorvaneResult result = Attach().TranslationMemory().SearchResult();
    EXPECT_FALSE(result.CanAddTranslation());
    EXPECT_EQ(ErrorOf([&] { result.StoreTranslation(PlainRtf("x")); }), error::NothingSearched);
    // Asking for a placeable before any search gives an empty string, while a store in the same
    // state is an error.
    EXPECT_EQ(result.PlaceableRTF(0), "");
    // A segment of blanks counts as nothing searched. The call goes through a second client, and
    // the first client's result sees its effect, since both share one memory.
    Attach().TranslationMemory().SearchSegment(PlainRtf("  "));
    EXPECT_EQ(ErrorOf([&] { result.StoreTranslation(PlainRtf("x")); }), error::NothingSearched);
    EXPECT_EQ(Memory::Open(path_)->UnitCount(), 3u);
    EXPECT_EQ(result.Terms().TermText(), "");
}

TEST_F(ObjectsTest, ASegmentOverTheBoundIsRefusedAndLeavesNoMatches) {
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    // A search that succeeds comes first, so that the 0 further down proves the old matches were
    // dropped and not merely absent.
    memory.SearchSegment(PlainRtf(kFirst));
    ASSERT_EQ(memory.MatchCount(), 3);
    std::string huge;
    // The loop includes 10000 and so writes 10001 words of five characters each, space included.
    for (int i = 0; i <= 10000; ++i) huge += "word ";
    EXPECT_EQ(ErrorOf([&] { memory.SearchSegment(PlainRtf(huge)); }), automation::error::InvalidProcedureCall);
    EXPECT_EQ(memory.MatchCount(), 0);
    // The store fails with the error of the refused search. It does not fall back to the segment
    // searched before, whose unit it would otherwise replace.
    EXPECT_EQ(ErrorOf([&] { result.StoreTranslation(PlainRtf("x")); }), automation::error::InvalidProcedureCall);
    EXPECT_EQ(Memory::Open(path_)->UnitCount(), 3u);
}

TEST_F(ObjectsTest, TermsAndPlaceablesOfTheSearchedSegment) {
    StartWithMemory();
    tl::CorvaneMemory memory = Attach().TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    tl::CorvaneTerms terms = result.Terms();
    // Holds both terms, "Open" with a capital although the term is stored in lower case, and two
    // placeables, the number and the date.
    memory.SearchSegment(BoldFirstWordRtf("Open", " file 12 on 2024-05-01"));
    EXPECT_EQ(result.TermCount(), 2);
    EXPECT_EQ(terms.TermText(), "öffnen");
    terms.MoveNext();
    EXPECT_EQ(terms.TermText(), "Datei");
    terms.MoveNext();
    EXPECT_EQ(terms.TermText(), "öffnen");  // round again
    // Terms form a ring, unlike matches, which stop at either end: from the first of two, a step
    // back lands on the second.
    terms.MovePrevious();
    EXPECT_EQ(terms.TermText(), "Datei");

    EXPECT_EQ(result.PlaceableCount(), 2);
    // The argument is a step from the current placeable, not an index. 0 stays on "12", 1 goes to
    // the date, another 1 wraps round to "12", and -1 wraps back to the date. A step of 2 is
    // refused.
    EXPECT_EQ(TextOfRtf(result.PlaceableRTF(0)), "12");
    EXPECT_EQ(TextOfRtf(result.PlaceableRTF(1)), "2024-05-01");
    EXPECT_EQ(TextOfRtf(result.PlaceableRTF(1)), "12");
    EXPECT_EQ(TextOfRtf(result.PlaceableRTF(-1)), "2024-05-01");
    EXPECT_EQ(ErrorOf([&] { result.PlaceableRTF(2); }), automation::error::InvalidProcedureCall);

    memory.SearchSegment(BoldFirstWordRtf("12", " apples"));
    EXPECT_TRUE(rtfbox::ReadRtf(result.PlaceableRTF(0)).Format(0).bold);  // the source's formatting
}

TEST_F(ObjectsTest, ConcordanceResultsAreKeptByTheApplication) {
    StartWithMemory();
    std::vector<std::string> shown;
    // The viewer is called once for the search and gets the phrase as the client typed it,
    // capitals included.
    app_->SetConcordanceViewer([&](const ConcordanceResults& r) { shown.push_back(r.phrase); });
    Attach().TranslationMemory().ConcordanceSearch("the FILE");
    EXPECT_EQ(shown, std::vector<std::string>{"the FILE"});
    Ref<automation::Object> app = automation::GetObject(tl::kApplicationClass);
    EXPECT_EQ(automation::GetProperty(*app, "ConcordanceCount").ToInt32(), 1);  // "files" is another word
    // Hits are numbered from 1, so with one hit 2 is already out of range. "the FILE" finds "the
    // file" whatever the case, but not "the old file", where the words are apart.
    EXPECT_EQ(automation::GetProperty(*app, "ConcordanceSource", {int32_t{1}}).ToString(), kFirst);
    EXPECT_EQ(automation::GetProperty(*app, "ConcordanceTarget", {int32_t{1}}).ToString(), "Öffnen Sie die Datei im Editor");
    EXPECT_EQ(ErrorOf([&] { automation::GetProperty(*app, "ConcordanceSource", {int32_t{2}}); }),
              automation::error::SubscriptOutOfRange);
}

TEST_F(ObjectsTest, SettingsComeFromTheSettingsStore) {
    // Both settings are stored as text and written before the start, so that the application has
    // them for its first search.
    headless().settings().Write("Corvane", "Matching", "CopySourceOnNoMatch", "1");
    headless().settings().Write("Corvane", "Matching", "MinimumMatchValue", "80");
    StartWithMemory();
    tl::CorvaneApplication app = Attach();
    EXPECT_TRUE(app.CopySourceOnNoMatch());
    tl::CorvaneMemory memory = app.TranslationMemory();
    memory.SearchSegment(PlainRtf(kFirst));
    EXPECT_EQ(memory.MatchCount(), 2);  // 75 is below 80
    // Takes effect with the next search, and is written back to the settings store as text, which
    // is checked below.
    app_->SetMaximumMatches(1);
    memory.SearchSegment(PlainRtf(kFirst));
    EXPECT_EQ(memory.MatchCount(), 1);
    EXPECT_EQ(headless().settings().Read("Corvane", "Matching", "MaximumMatches").value_or(""), "1");
    // The lowest value a match may need cannot be 0; the setter refuses it as an invalid property
    // value.
    EXPECT_EQ(ErrorOf([&] { app_->SetMinimumMatchValue(0); }), automation::error::InvalidPropertyValue);
}

TEST_F(ObjectsTest, ClosedMemoryAndQuitFailCleanly) {
    StartWithMemory();
    // All four objects are taken while the memory is open and kept, to see what each one says
    // after the close and after the quit.
    tl::CorvaneApplication app = Attach();
    tl::CorvaneMemory memory = app.TranslationMemory();
    tl::CorvaneResult result = memory.SearchResult();
    tl::CorvaneTerms terms = result.Terms();
    app_->CloseMemory();
    // Asked anew, the application hands out Nothing, whereas objects taken earlier stay usable as
    // references and report the closed memory on each call.
    EXPECT_FALSE(app.TranslationMemory());
    EXPECT_EQ(ErrorOf([&] { memory.SearchSegment("x"); }), error::MemoryClosed);
    EXPECT_EQ(ErrorOf([&] { result.Score(); }), error::MemoryClosed);
    EXPECT_EQ(ErrorOf([&] { terms.TermText(); }), error::MemoryClosed);
    EXPECT_EQ(ErrorOf([&] { automation::GetProperty(*memory.object(), "FileName"); }), error::MemoryClosed);

    // The same file opened again comes with a new memory object, and the quit below is tested
    // against both the old and the new one.
    app_->OpenMemory(path_);
    tl::CorvaneMemory reopened = app.TranslationMemory();
    reopened.SearchSegment(PlainRtf(kFirst));
    app_->Quit();
    EXPECT_FALSE(automation::RunningObjectTable::Instance().IsRunning(tl::kApplicationClass));
    // The top bit is set, so as a signed 32-bit error number this is negative. The cast from
    // unsigned makes it comparable with what ErrorOf returns.
    const int32_t unavailable = static_cast<int32_t>(0x800706BAu);
    EXPECT_EQ(ErrorOf([&] { app.CopySourceOnNoMatch(); }), unavailable);
    EXPECT_EQ(ErrorOf([&] { reopened.MatchCount(); }), unavailable);
    EXPECT_EQ(ErrorOf([&] { reopened.SearchResult().Score(); }), unavailable);
    // This memory was closed before the quit and reported MemoryClosed then. Once the application
    // has gone, that error takes precedence.
    EXPECT_EQ(ErrorOf([&] { memory.MatchCount(); }), unavailable);
}

TEST_F(ObjectsTest, OpeningABadFileIsAClearErrorAndKeepsTheOpenMemory) {
    StartWithMemory();
    testsupport::WriteFile(dir().File("bad.cvm"), "garbage");
    try {
        app_->OpenMemory(dir().File("bad.cvm"));
        // FAIL returns from the test at once, so the check after the block is reached just when
        // opening was refused.
        FAIL() << "opened";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), error::CannotOpenMemory);
        EXPECT_NE(e.description().find("not a Corvane memory"), std::string::npos) << e.description();
    }
    // The failed open must not have closed or replaced the memory that was in use.
    EXPECT_EQ(Attach().TranslationMemory().FileName(), path_);
}

TEST_F(ObjectsTest, MemberTablesFollowThePublishedOrder) {
    // Neighbouring members with the same name are counted once, so a name listed twice in a row
    // takes one place in the order.
    auto names = [](const automation::TypeInfo& t) {
        std::vector<std::string> out;
        for (const auto& m : t.members)
            if (out.empty() || out.back() != m.name) out.push_back(m.name);
        return out;
    };
    // The list must hold at least n names, as the range is built without a check. Members after
    // the first n are not compared, so new ones can follow the published ones without breaking the
    // test.
    auto prefix = [](std::vector<std::string> v, std::size_t n) { return std::vector<std::string>(v.begin(), v.begin() + n); };
    EXPECT_EQ(prefix(names(CorvaneApplication::TypeOf()), 5),
              (std::vector<std::string>{"TranslationMemory", "Detached", "CopySourceOnNoMatch", "Disconnect", "RegisterClient"}));
    EXPECT_EQ(prefix(names(CorvaneMemory::TypeOf()), 5),
              (std::vector<std::string>{"SearchResult", "MatchCount", "ConcordanceSearch", "SearchSegment", "FileName"}));
    EXPECT_EQ(prefix(names(CorvaneResult::TypeOf()), 11),
              (std::vector<std::string>{"Terms", "Score", "TermCount", "StoreTranslation", "MoveNext", "MovePrevious",
                                        "PlaceableRTF", "TranslationRTF", "PlaceableCount", "AddTranslation",
                                        "CanAddTranslation"}));
    EXPECT_EQ(prefix(names(CorvaneTerms::TypeOf()), 3), (std::vector<std::string>{"TermText", "MoveNext", "MovePrevious"}));
    // Clients may rely on these interface identifiers as much as on the member order, so they are
    // pinned literally. The two differ in one digit, D0 against D6.
    EXPECT_EQ(CorvaneApplication::TypeOf().iid, automation::Guid::FromString("{2E8F67D0-72EF-11D1-8F6F-00A0C9101CA1}"));
    EXPECT_EQ(CorvaneTerms::TypeOf().iid, automation::Guid::FromString("{2E8F67D6-72EF-11D1-8F6F-00A0C9101CA1}"));
}

}  // namespace
