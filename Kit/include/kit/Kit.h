// The whole kit.
#pragma once
#include "kit/Types.h"
#include "kit/Handle.h"
#include "kit/Window.h"
#include "kit/Time.h"
#include "kit/Input.h"
#include "kit/Gamepad.h"
#include "kit/Graphics.h"
#include "kit/Text.h"
#include "kit/Model.h"
#include "kit/Light.h"
#include "kit/Collision.h"
#include "kit/Sound.h"
