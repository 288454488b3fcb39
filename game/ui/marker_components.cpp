/*
 * Registers the markers with the type registry; the bodies are empty because a marker has no
 * fields or methods to list.
 */
#include "game/ui/marker_components.h"

LW_REGISTER(Mark_Disable_JT) {}
LW_REGISTER(Mark_Disable_Track) {}
LW_REGISTER(Mark_Disable_XSJ) {}
LW_REGISTER(Mark_Ignore_HFR_JS) {}
LW_REGISTER(Mark_Ignore_JS_TD) {}
LW_REGISTER(Mark_Ignore_KTY_TS) {}
LW_REGISTER(Mark_Ignore_ThunderStorm) {}
LW_REGISTER(Mark_Ignore_TZ) {}
LW_REGISTER(Mark_XSJ) {}
LW_REGISTER(MY_DLSH) {}
LW_REGISTER(ExcitedState) {}
LW_REGISTER(DisableToTD) {}
LW_REGISTER(HasBGM) {}
LW_REGISTER(LT_Mark) {}
LW_REGISTER(IgnoreBSJ) {}
