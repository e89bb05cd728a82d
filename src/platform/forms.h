#ifndef ZOV_PLATFORM_FORMS_H_
#define ZOV_PLATFORM_FORMS_H_

// The headless forms model in one include: forms, their controls, the
// screen that hosts them and window regions.
#include "platform/controls.h"
#include "platform/controls_array.h"
#include "platform/controls_basic.h"
#include "platform/controls_date.h"
#include "platform/controls_grid.h"
#include "platform/controls_text.h"
#include "platform/controls_timer.h"
#include "platform/form.h"
#include "platform/form_event.h"
#include "platform/region.h"
#include "platform/screen.h"

#endif  // ZOV_PLATFORM_FORMS_H_
