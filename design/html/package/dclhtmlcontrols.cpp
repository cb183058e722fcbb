// The package dclhtmlcontrols: the HTML controls and the HTML storage on the palette, with their
// editors.
#include "design/html/QZ.Design.HTML.Register.h"
#include "platform/ide/package.h"

QZ_DESIGN_PACKAGE("dclhtmlcontrols", {"QZ.Design.HTML.Highlighter", nullptr, nullptr, nullptr},
                  {"QZ.Design.HTML.Editor", nullptr, nullptr, nullptr},
                  {"QZ.Design.HTML.Register", nullptr, nullptr, &qz::design::RegisterHTMLComponents})
