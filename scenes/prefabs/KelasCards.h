// The card templates of the class screen and its two pictures. The child positions are the ones the
// class screen fills: see each template.
#pragma once

#include <initializer_list>
#include <string>

#include "lms/CardIDHelper.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Controls.h"

namespace kampus::scenes {

// The download's progress draws over the loading indicator (sort order 100).
inline constexpr int kPdfProgressOrder = 102;

// A lecturer's subject: [0] title box with its text, [1] description, [2] published badge,
// [3] unpublished badge, [4] manage button running the card's CardIDHelper.
GameObject& LecturerMateriCard(GameObject& parent);
// A lecturer's module: [0] name, [1] box of [0] manage button and [1] delete button, each with its
// own CardIDHelper.
GameObject& LecturerModulCard(GameObject& parent);
// A member: [0] user name, [1] box of [0] remove button with its CardIDHelper.
GameObject& MuridCard(GameObject& parent);
// A student's subject: [0] title box with its text, [1] lecturer and schedule box with its text,
// [2] open button, [3] complete badge, [4] progress bar (0..100).
GameObject& StudentMateriCard(GameObject& parent);
// A module: [0] name, [1] box of [0] open button with its CardIDHelper and [1] check mark.
GameObject& ModulCard(GameObject& parent);

// A finished quiz attempt: [0] "Selesai" label, [1] completion date, [2] "Skor" label, [3] score,
// [4] review button with its own CardIDHelper.
GameObject& AttemptCard(GameObject& parent);

// A bar of 0..100 that only shows a value ("Progres: 66").
ui::Slider& MakeProgressBar(GameObject& parent, const std::string& name, ui::RectBox rect);

// The CardIDHelper at a child path of a card the templates above made.
CardIDHelper& PartHelper(GameObject& card, std::initializer_list<std::size_t> path);

enum class KelasPicture { Downloading, NoMaterial };
// Registers the picture in the engine's texture cache and returns its key.
std::string RegisterKelasPicture(Engine& engine, KelasPicture picture);

}  // namespace kampus::scenes
