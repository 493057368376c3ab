/*
 * Answers questions about the control table: which control plays an engine role, in what order
 * controls are visited, and whether a request fits its control. The orders are derived from the
 * table's rows, so a new row joins them without changes here.
 */
#include "ui/control_table.h"

#include <algorithm>

ControlName NameOf(WindowControl control) {
  for (const ControlRow& row : kControlTable)
    if (row.engineControl == control) return row.name;
  ShowFatalError("Unknown control.");
}

std::vector<ControlName> TabOrder() {
  std::vector<const ControlRow*> stops;
  for (const ControlRow& row : kControlTable)
    if (row.tabOrder) stops.push_back(&row);
  // Sorting is unstable, so the order is fixed only while tab positions stay distinct, as 0 to 8
  // are.
  std::sort(stops.begin(), stops.end(),
            [](const ControlRow* a, const ControlRow* b) { return *a->tabOrder < *b->tabOrder; });
  std::vector<ControlName> order;
  for (const ControlRow* row : stops) order.push_back(row->name);
  return order;
}

std::vector<ControlName> ReadingOrder() {
  std::vector<ControlName> order;
  // Skips names already placed: 外形框1 holds eight of the stops but is listed once, before the
  // first.
  const auto add = [&order](ControlName name) {
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  };
  for (const ControlName stop : TabOrder()) {
    if (const std::optional<ControlName> container = RowOf(stop).container) add(*container);
    for (const ControlRow& row : kControlTable)
      if (row.labelFor == stop) add(row.name);
    add(stop);
  }
  // Picks up what no stop brought in: 超文本浏览框1 and 状态条1.
  for (const ControlRow& row : kControlTable) add(row.name);
  return order;
}

void RequireKind(WindowControl control, ControlKind kind, const char* complaint) {
  if (RowOf(NameOf(control)).kind != kind) ShowFatalError(complaint);
}

void RequireStatusPart(int32_t part) {
  if (part < 0 || part >= kStatusPartCount)
    ShowFatalError("The status bar has parts 0 and 1 only.");
}

std::optional<ControlName> FocusHeirOf(WindowControl control) {
  if (control == WindowControl::文本查找框) return std::nullopt;
  return ControlName::文本查找框;
}
