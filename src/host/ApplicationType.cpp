// The member table of the automation entry object, in the order of its dispatch interface.
// Every argument is passed by value; optional ones left out arrive as "" or False.
#include "component/ComponentModule.h"
#include "host/Application.h"

namespace host {

using automation::Arguments;
using automation::ByVal;
using automation::OptionalByVal;
using automation::Variant;

namespace {
// Describes the Application object to automation clients: each table entry ties a member's name,
// dispatch id and parameter list to a handler that calls the C++ method. Handlers read their
// arguments by position, so their indexes must follow the parameter order declared beside them.
// Small adapters build the handlers for shared signatures, and lambdas serve the rest. Ids count
// up from this base, which gives UILanguage 0x60030006; clients may have bound to these numbers,
// so existing entries must keep theirs.
constexpr automation::DispId kFirst = 0x60030000;
using A = Application;
using Builder = automation::ClassBuilder<A>;

// Wraps a method without arguments or result. The lambda copies the member pointer, so the handler
// stays valid after this function returns.
Builder::Handler Nothing(void (A::*method)()) {
    return [method](A& a, Arguments&) {
        (a.*method)();
        // A handler has to return a Variant even when the method is void, so it answers an empty
        // one.
        return Variant();
    };
}
// Fits the batch methods, whose single argument is the path of the job file.
Builder::Handler WithJobFile(void (A::*method)(const std::string&)) {
    return [method](A& a, Arguments& args) {
        (a.*method)(args.String(0));
        return Variant();
    };
}
// Fits methods taking a file name and then a flag. Index 0 is the name and index 1 the flag, so a
// table entry using this adapter must declare them in that order.
Builder::Handler WithFileAndFlag(void (A::*method)(const std::string&, bool)) {
    return [method](A& a, Arguments& args) {
        (a.*method)(args.String(0), args.Bool(1));
        return Variant();
    };
}
}  // namespace

// The constructor passes this description to the Object base class, so it is needed before any
// Application exists. That is why it is a static member function which builds the table on demand.
const automation::TypeInfo& Application::TypeDescription() {
    // A local static is built on the first call only, even when threads arrive together, and later
    // calls get the same object.
    static const automation::TypeInfo type =
        Builder("Application", "{4CE8ED3E-74EE-11D3-B535-00C04F843938}", "_Application",
                "{154BA884-2D66-11D4-B115-00B0D02F72C6}", &component::PelorinPModule())
            .Method("BatchExtractText", kFirst + 0, {ByVal("strJobFileName", "String")}, "", WithJobFile(&A::BatchExtractText))
            .Help("Extracts text from presentations specified in the Job File")
            .Method("BatchRemoveSourceSegments", kFirst + 1, {ByVal("strJobFileName", "String")}, "",
                    WithJobFile(&A::BatchRemoveSourceSegments))
            .Help("Removes source segments  from presentations specified in the Job File")
            .Method("BatchPresentationStatistics", kFirst + 2, {ByVal("strJobFileName", "String")}, "",
                    WithJobFile(&A::BatchPresentationStatistics))
            .Help("Generates presentation statistics based on info in the Job File")
            .Method("RemoveSourceSegments", kFirst + 3,
                    {OptionalByVal("strFileName", "String", Variant("")),
                     OptionalByVal("bSupressMessages", "Boolean", Variant(false))},
                    "", WithFileAndFlag(&A::RemoveSourceSegments))
            .Help("removes source segments from a presentation")
            .Method("ExtractText", kFirst + 4,
                    {OptionalByVal("strFileName", "String", Variant("")),
                     OptionalByVal("bSupressMessages", "Boolean", Variant(false))},
                    "", WithFileAndFlag(&A::ExtractText))
            .Help("Extracts text from a presentation")
            .Method("PresentationStatistics", kFirst + 5,
                    {OptionalByVal("strFileName", "String", Variant("")), OptionalByVal("strReportFile", "String", Variant("")),
                     OptionalByVal("bClearReportFile", "Boolean", Variant(false)),
                     OptionalByVal("bSupressMessages", "Boolean", Variant(false))},
                    "Variant",
                    [](A& a, Arguments& args) {
                        // Returns the method's own Variant instead of making one. Arguments left
                        // out have meaning further on: an empty file name selects the active
                        // presentation, and an empty report file is replaced by a default name
                        // derived from the presentation.
                        return a.PresentationStatistics(args.String(0), args.String(1), args.Bool(2), args.Bool(3));
                    })
            .Help("Generates statistics for a Presentation")
            .Method("UILanguage", kFirst + 6, {ByVal("strLanguage", "String")}, "Boolean",
                    [](A& a, Arguments& args) { return Variant(a.UILanguage(args.String(0))); })
            .Help("set the user interface language ")
            .Method("OpenPresentation", kFirst + 7, {}, "", Nothing(&A::OpenPresentation))
            .Help("Same as Open from the Veskar menu")
            .Method("OpenGetPresentation", kFirst + 8, {}, "", Nothing(&A::OpenGetPresentation))
            .Help("Same as Open/Get from the Veskar menu")
            .Method("TranslationSequence", kFirst + 9,
                    {ByVal("intSlides", "Integer"), ByVal("intNotes", "Integer"), ByVal("intSlideMaster", "Integer"),
                     ByVal("intTitleMaster", "Integer"), ByVal("intNotesMaster", "Integer"),
                     ByVal("intHandOutMaster", "Integer"), ByVal("intSlidesNotes", "Integer")},
                    "",
                    [](A& a, Arguments& args) {
                        std::array<int16_t, 7> positions{};
                        // Copies the arguments in declared order, from intSlides at index 0 to
                        // intSlidesNotes at index 6. The array size drives the loop and must equal
                        // the number of parameters declared above. With intSlides 2 and intNotes
                        // 1, the array starts 2, 1, which places the notes before the slides.
                        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = args.Integer(i);
                        a.TranslationSequence(positions);
                        return Variant();
                    })
            .Help("sets the translation sequece")
            .Method("Quit", kFirst + 10, {}, "", Nothing(&A::Quit))
            .Help("Prepares object to be destroyed")
            .Method("ApplyDntSelection", kFirst + 11, {}, "", Nothing(&A::ApplyDntSelection))
            .Help("applys the Do Not Translate property to the selection in PowerPoint")
            .Method("RemoveDntSelection", kFirst + 12, {}, "", Nothing(&A::RemoveDntSelection))
            .Help("removes the Do Not Translate property from the selection in PowerPoint")
            .Build();
    // Handed out by reference; the static lives until the program ends, so callers may keep the
    // reference while it runs.
    return type;
}

}  // namespace host
