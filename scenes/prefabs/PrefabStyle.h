// The colours the shared screens use, so that menus, dialogs and boxes look of one piece.
#pragma once

#include "platform/ui/Widget.h"

namespace kampus::scenes::style {

inline constexpr ui::Color kDim = ui::Color::rgb(0x05080f, 0.55f);     // behind a modal window
inline constexpr ui::Color kCard = ui::Color::rgb(0x1d2636, 0.96f);    // window body
inline constexpr ui::Color kAccent = ui::Color::rgb(0x2f6fb3);         // main action
inline constexpr ui::Color kQuiet = ui::Color::rgb(0x4a5568);          // back, cancel
inline constexpr ui::Color kDanger = ui::Color::rgb(0xb83b3b);         // confirm a removal, exit
inline constexpr ui::Color kGood = ui::Color::rgb(0x2f8f5b);           // go into the world
inline constexpr ui::Color kInfo = ui::Color::rgb(0xf2c14e);           // status lines

}  // namespace kampus::scenes::style
