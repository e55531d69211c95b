// The component's type library as clients and tools read it, and its registration.
#include <gtest/gtest.h>

#include "automation/Activation.h"
#include "automation/ClassRegistry.h"
#include "automation/Error.h"
#include "host/OtherUtils.h"
#include "host/PelorinPServer.h"
#include "support/TestEnvironment.h"

namespace {

// Positions of `parts` in `text`, which must all be there and in this order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    // The search position only moves forward, which is what turns a set of searches into a check
    // of order. Other text may stand between the parts.
    std::size_t at = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, at);
        // A failed assertion ends this helper but not the test that called it. It also keeps npos
        // out of the addition below, which would wrap round to a small position.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part;
        // The next search starts behind the whole match, so a part listed twice must occur twice,
        // and two parts cannot share text.
        at = found + part.size();
    }
}

TEST(TypeLibrary, ListsTheLibraryEnumerationsAndClassesInInterfaceOrder) {
    const std::string json = host::PelorinPLibrary().ToJson();
    // Parts are pieces of the JSON text and are compared exactly, including key order and the
    // absence of blanks. A change in how ToJson writes its output fails here even if the content
    // is the same.
    ExpectInOrder(json, {R"({"library":{"name":"PelorinP","guid":"{4CE8ED34-74EE-11D3-B535-00C04F843938}","lcid":1033})",
                         R"({"name":"PelorinError","values":[{"name":"PLR_Err_OK","value":0})",
                         R"({"name":"PLR_EndOfSequence","value":9})", R"({"name":"LangIDs")",
                         R"({"name":"LANG_SPANISH","value":4})"});
    // A new call searches from the start of the text again. Member numbers start anew in each
    // class: ShowForm and SetTranslation both have 1610809344, and UpdateCorvanePlaceButtons is 7
    // higher, the eighth place of its class.
    ExpectInOrder(json, {R"("name":"clsInCommunicate","clsid":"{4CE8ED36-74EE-11D3-B535-00C04F843938}","creatable":true)",
                         R"("iid":"{7557B459-0F05-11D4-85A7-00C04F843938}")", R"("name":"ShowForm","dispid":1610809344)",
                         R"("name":"SourceRTF")", R"("name":"InsertSourceRTF")",
                         R"({"name":"AtEnd","type":"Boolean","byref":true,"optional":true})", R"("name":"TargetRTF")",
                         R"("name":"FindSegment")", R"("name":"PutOnClipboard")",
                         R"("name":"clsPPTCommunicate","clsid":"{4CE8ED3B-74EE-11D3-B535-00C04F843938}")",
                         R"("name":"clsCorvaneCommunicate","clsid":"{4CE8ED39-74EE-11D3-B535-00C04F843938}","creatable":false)",
                         R"("name":"SetTranslation","dispid":1610809344,"kind":"method","params":[],"result":"Boolean","hidden":true)",
                         R"("name":"UpdateCorvanePlaceButtons","dispid":1610809351,"kind":"method","params":[],"result":"","hidden":false)",
                         R"("name":"AddAsNewTranslation")"});
}

TEST(TypeLibrary, TheEntryObjectAndItsHelperClassListTheirMembersInInterfaceOrder) {
    const std::string json = host::PelorinPLibrary().ToJson();
    // Thirteen members of Application are expected in order. BatchExtractText is 1610809344, Quit
    // is 10 higher and RemoveDntSelection 12 higher, so a member inserted or moved in between
    // shifts the numbers that clients may have bound to. Parameter names and help texts are
    // compared letter for letter, spacing included.
    ExpectInOrder(json, {R"("name":"clsInCommunicate")",
                         R"("name":"Application","clsid":"{4CE8ED3E-74EE-11D3-B535-00C04F843938}","creatable":true)",
                         R"("iid":"{154BA884-2D66-11D4-B115-00B0D02F72C6}")",
                         R"("name":"BatchExtractText","dispid":1610809344)",
                         R"({"name":"strJobFileName","type":"String","byref":false)",
                         R"("help":"Extracts text from presentations specified in the Job File")",
                         R"("help":"Removes source segments  from presentations specified in the Job File")",
                         R"("name":"BatchPresentationStatistics")", R"("name":"RemoveSourceSegments")",
                         R"({"name":"bSupressMessages","type":"Boolean","byref":false,"optional":true)",
                         R"("name":"ExtractText")", R"("name":"PresentationStatistics")", R"("result":"Variant")",
                         R"("help":"Generates statistics for a Presentation")", R"("name":"UILanguage")",
                         R"("help":"set the user interface language ")", R"("name":"OpenPresentation")",
                         R"("help":"Same as Open from the Veskar menu")", R"("name":"OpenGetPresentation")",
                         R"("name":"TranslationSequence")", R"({"name":"intSlidesNotes","type":"Integer","byref":false)",
                         R"("help":"sets the translation sequece")", R"("name":"Quit","dispid":1610809354)",
                         R"("name":"ApplyDntSelection")",
                         R"("help":"applys the Do Not Translate property to the selection in PowerPoint")",
                         R"("name":"RemoveDntSelection","dispid":1610809356)",
                         R"("name":"OtherUtils","clsid":"{4CE8ED43-74EE-11D3-B535-00C04F843938}","creatable":true)",
                         R"("iid":"{7557B462-0F05-11D4-85A7-00C04F843938}")",
                         R"("name":"UpdateToolbar","dispid":1610809344,"kind":"method","params":[],"result":"","hidden":true,"help":"")",
                         R"("name":"ShowTSForm","dispid":1610809345,"kind":"method","params":[],"result":"","hidden":true,"help":"")",
                         R"("name":"clsPPTCommunicate")"});
}

// The registration tests change the class store, so they need the headless test environment. The
// library tests above only read a description and do without it.
class ComponentRegistration : public testsupport::HeadlessTest {};

TEST_F(ComponentRegistration, RegistersEveryClassAndServesOnlyTheCreatableOnes) {
    // Zero is the success code of these entry points. Without a registration nothing below has a
    // meaning, so the test stops here on failure.
    ASSERT_EQ(DllRegisterServer(), 0);
    for (const char* progId : {"PelorinP.clsInCommunicate", "PelorinP.Application", "PelorinP.OtherUtils",
                               "PelorinP.clsPPTCommunicate", "PelorinP.clsCorvaneCommunicate"}) {
        EXPECT_TRUE(automation::ClassStore::FindByProgId(progId)) << progId;
    }
    // Registered and creatable are separate: the class can be looked up by name, but its entry
    // says that clients may not create it.
    EXPECT_FALSE(automation::ClassStore::FindByProgId("PelorinP.clsCorvaneCommunicate")->creatable);
    try {
        // The call must throw. If it returns, FAIL ends the test; a different kind of exception is
        // not caught here and also fails the test.
        automation::CreateObject("PelorinP.clsCorvaneCommunicate");
        FAIL() << "the bridge is not creatable";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), automation::error::CannotCreateObject);
    }
    // Zero means that the library may be unloaded: the refused creation has left no object behind
    // that would hold it.
    EXPECT_EQ(DllCanUnloadNow(), 0);
    ASSERT_EQ(DllUnregisterServer(), 0);
    // Unregistering has to remove the non-creatable class too, not only those that clients can
    // create.
    EXPECT_TRUE(automation::ClassStore::All().empty());
}

// A program built with the component uses its own classes: a store entry left by another build
// that has gone changes nothing for it.
TEST_F(ComponentRegistration, TheProgramsOwnClassesComeBeforeAStaleStoreEntry) {
    // The entry has the right name and class id but points to a library in a directory that this
    // test never makes. Creation through the store could not load it.
    automation::ClassStore::Add({{"PelorinP.OtherUtils", host::OtherUtils::TypeDescription().clsid,
                                  dir().File("gone/libPelorinP.so"), automation::ServerKind::InProcess, true, {},
                                  "pelorin register"}});
    host::RegisterLocalClasses();
    host::RegisterLocalClasses();  // twice changes nothing
    // This name is both in the store and among the local classes, so success shows that the local
    // class is asked first.
    EXPECT_TRUE(automation::CreateObject("PelorinP.OtherUtils"));
    // This name has no entry in the store at all, so only the local registration can serve it.
    EXPECT_TRUE(automation::CreateObject("PelorinP.clsInCommunicate"));
    EXPECT_EQ(automation::ClassStore::All().size(), 1u);  // and the store is left as it was
}

}  // namespace
