/*
 * Maps a state's UTF-8 name to its face through a three-row table; a name matching no row gives
 * none.
 */
#include "ui/button_faces.h"

#include <utility>

std::optional<FaceState> FaceStateNamed(std::string_view stateName) {
  constexpr std::pair<std::string_view, FaceState> kStateNames[] = {
      {"正常", FaceState::Normal},
      {"点燃", FaceState::Hover},
      {"按下", FaceState::Pressed},
  };
  for (const auto& [name, state] : kStateNames)
    if (stateName == name) return state;
  return std::nullopt;
}
