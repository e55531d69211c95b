// The toolbar pictures of the editing window, drawn by name: the window names each picture as
// ":/icons/<list>/<key>" (a formatting key carries the language code of its letters, as in
// "Bold1031"). A picture that exists as a file or resource of that name is loaded instead.
#pragma once
#include <QIcon>
#include <QString>

namespace qtview {

// A null icon for a name that is neither a file nor a known picture.
QIcon ToolbarIcon(const QString& pictureName);

}  // namespace qtview
