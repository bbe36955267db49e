#pragma once

#include <functional>

#include "platform/engine/base/Ref.h"

namespace g2d {

class Node;

// Member call-backs on engine objects. A target's method is cast to the Ref form
// with the macros below; the target must derive from Ref (single, non-virtual).
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

}  // namespace g2d

#define schedule_selector(SEL) static_cast<g2d::SEL_SCHEDULE>(&SEL)
#define callfunc_selector(SEL) static_cast<g2d::SEL_CallFunc>(&SEL)
#define callfuncN_selector(SEL) static_cast<g2d::SEL_CallFuncN>(&SEL)
#define callfuncND_selector(SEL) static_cast<g2d::SEL_CallFuncND>(&SEL)
#define callfuncO_selector(SEL) static_cast<g2d::SEL_CallFuncO>(&SEL)
#define menu_selector(SEL) static_cast<g2d::SEL_MenuHandler>(&SEL)
