// Every control of the screens in one include.
#pragma once

#include "platform/controls/Buttons.h"
#include "platform/controls/Common.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Label.h"
#include "platform/controls/Lists.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/TextBox.h"
#include "platform/ScreenMetrics.h"
