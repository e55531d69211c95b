// The do-not-translate marks: shapes the translator excludes from translation carry a tag that
// every segment walk and every whole-presentation operation honours.
#pragma once

namespace powerpoint {
class Application;
}

namespace addin {

// Marks (true) or unmarks the shapes selected in the program's active window; a group's mark
// covers everything in it. Answers how many shapes changed; 0 when nothing is selected or no
// window is active.
int MarkSelection(powerpoint::Application& host, bool doNotTranslate);

}  // namespace addin
