// Sliding a form in from its top edge and back out, timed by the layer's clock: the form keeps
// its place while the part of it that shows grows down from its top edge (in) or shrinks back up
// into it (out).
#pragma once

#include "platform/qz_export.h"

namespace qz::ui {

class Form;

enum class SlideDirection { sdIn, sdOut };

// The rows of a form `height` high that show `elapsed_ms` into a slide of `duration_ms`, growing
// (in) or shrinking (out) evenly: all of them at the end of a slide in, none at the end of a
// slide out. A slide of 0 ms is at its end at once.
QZ_EXPORT int SlideShownRows(SlideDirection direction, unsigned elapsed_ms, unsigned duration_ms,
                             int height);

// Runs a slide to its end before returning, a frame every few milliseconds of TickCount (under a
// ManualClock at once, with that clock moved on by the duration and no timer fired). No events
// are handled meanwhile, so nothing can free the form halfway. After a slide in all of the form
// shows; after a slide out none of it does until it slides in again.
QZ_EXPORT void SlideForm(Form& form, SlideDirection direction, unsigned duration_ms);

}  // namespace qz::ui
